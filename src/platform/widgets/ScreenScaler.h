#pragma once

#include "platform/Math.h"

#include <algorithm>

namespace engine {

/// The game lays out for a 1920x1080 landscape screen, and a window taller than wide for the same
/// screen turned upright, so that a pixel of the layout is as large on either. On another aspect the
/// logical screen grows in one direction so that the reference always fits whole and anchors take up
/// the rest: a wide phone gets a wider screen, a 4:3 tablet a taller one.
inline constexpr Vec2 kReferenceResolution{1920, 1080};
inline constexpr Vec2 kPortraitReference{1080, 1920};

inline Vec2 LogicalScreenSize(Vec2 window) {
    if (window.x <= 0 || window.y <= 0) {
        return kReferenceResolution;
    }
    const Vec2 reference = window.y > window.x ? kPortraitReference : kReferenceResolution;
    const float aspect = window.x / window.y;
    return {std::max(reference.x, reference.y * aspect), std::max(reference.y, reference.x / aspect)};
}

} // namespace engine
