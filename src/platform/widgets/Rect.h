#pragma once

#include "platform/Math.h"

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle in screen-like coordinates: x grows right, y grows down, (x, y) is the
/// top-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(x + w, other.x + other.w);
        const float bottom = std::min(y + h, other.y + other.h);
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
