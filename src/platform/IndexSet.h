#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A set of small indices into a list, visited in ascending order at the cost of one word per 64
/// indices: the physics world keeps in one which of its bodies or colliders need a sync.
class IndexSet {
public:
    void Insert(std::size_t index) {
        if (index / 64 >= _words.size()) {
            _words.resize(index / 64 + 1);
        }
        _words[index / 64] |= Bit(index);
    }
    void Erase(std::size_t index) {
        if (index / 64 < _words.size()) {
            _words[index / 64] &= ~Bit(index);
        }
    }
    bool Contains(std::size_t index) const {
        return index / 64 < _words.size() && (_words[index / 64] & Bit(index)) != 0;
    }
    /// Follows a list's swap-and-pop removal: the element at `from` now stands at `to`.
    void Move(std::size_t from, std::size_t to) {
        const bool present = Contains(from);
        Erase(from);
        if (present) {
            Insert(to);
        }
    }
    /// Calls `fn` with every index in ascending order and empties the set; `fn` must not change it.
    template <class Fn> void Drain(Fn&& fn) {
        for (std::size_t word = 0; word < _words.size(); ++word) {
            std::uint64_t bits = _words[word];
            _words[word] = 0;
            while (bits != 0) {
                fn(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                bits &= bits - 1;
            }
        }
    }

private:
    static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % 64); }

    std::vector<std::uint64_t> _words;
};

} // namespace engine
