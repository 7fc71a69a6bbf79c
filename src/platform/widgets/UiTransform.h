#pragma once

#include "platform/Math.h"
#include "platform/widgets/Rect.h"

namespace engine {

/// A scale followed by an offset, without rotation: how canvas pixels map to screen pixels.
struct UiTransform {
    Vec2 offset{};
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Rect Apply(const Rect& r) const {
        return {offset.x + r.x * scale.x, offset.y + r.y * scale.y, r.w * scale.x, r.h * scale.y};
    }
    /// This transform after a scale by `s` about the point `pivot` (in this transform's input space).
    UiTransform ScaledAbout(Vec2 pivot, Vec2 s) const {
        const Vec2 moved{pivot.x * (1 - s.x), pivot.y * (1 - s.y)};
        return {Apply(moved), {scale.x * s.x, scale.y * s.y}};
    }
};

} // namespace engine
