#pragma once

namespace engine {

/// For the caches that keep what was drawn in the last frame: erases the entries whose `used` mark is
/// not set, telling `dropping` about each first, and clears the mark of the others for the next frame.
template <class Map, class Dropping>
void DropUnused(Map& entries, Dropping&& dropping) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            dropping(it->second);
            it = entries.erase(it);
        }
    }
}

template <class Map>
void DropUnused(Map& entries) {
    DropUnused(entries, [](const auto&) {});
}

} // namespace engine
