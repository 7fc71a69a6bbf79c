#pragma once

#include "platform/Math.h"

#include <algorithm>

namespace engine {

/// The game lays out for a 1920x1080 landscape screen. On another aspect the logical screen grows
/// in one direction so that the reference always fits whole and anchors take up the rest: a wide
/// phone gets a wider screen, a 4:3 tablet a taller one.
inline constexpr Vec2 kReferenceResolution{1920, 1080};

inline Vec2 LogicalScreenSize(Vec2 window, Vec2 reference = kReferenceResolution) {
    if (window.x <= 0 || window.y <= 0) {
        return reference;
    }
    const float aspect = window.x / window.y;
    return {std::max(reference.x, reference.y * aspect), std::max(reference.y, reference.x / aspect)};
}

} // namespace engine
