#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

/// Removes the last element `match` accepts, keeping the order of the rest; false when none does.
/// The search runs from the back, so taking a list down newest first (as destruction and clearing the
/// table do) costs a step per element rather than a pass over the whole list.
template <class T, class Match>
bool EraseLastIf(std::vector<T>& list, Match&& match) {
    const auto found = std::find_if(list.rbegin(), list.rend(), match);
    if (found == list.rend()) {
        return false;
    }
    list.erase(std::next(found).base());
    return true;
}

/// For lists that hold each element once.
template <class T, class U>
bool EraseLast(std::vector<T>& list, const U& value) {
    return EraseLastIf(list, [&value](const T& item) { return item == value; });
}

} // namespace engine
