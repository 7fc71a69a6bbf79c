#pragma once

#include <string>

namespace engine {

/// A picture named by atlas and sprite name ("cards", "card1"). An empty sprite draws a plain
/// rectangle in the graphic's colour.
struct Sprite {
    std::string atlas;
    std::string name;

    bool Empty() const { return name.empty(); }
    std::string Describe() const { return atlas + "/" + name; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace engine
