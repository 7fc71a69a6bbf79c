#pragma once

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/widgets/ScreenScaler.h"

namespace engine {

/// The window's three sizes: in window points (what mouse events report), in drawable pixels (more
/// on a high-DPI screen) and the logical screen the game lays out and hit-tests in; and the safe
/// area's insets on the logical screen.
struct WindowMetrics {
    Vec2 points{kReferenceResolution};
    Vec2 pixels{kReferenceResolution};
    Vec2 logical{kReferenceResolution};
    ScreenInsets safe{};

    /// `insetPixels`: what a notch or the system's bars take of each edge, in drawable pixels.
    static WindowMetrics For(Vec2 points, Vec2 pixels, ScreenInsets insetPixels = {}) {
        const Vec2 logical = LogicalScreenSize(pixels);
        const float sx = logical.x / pixels.x;
        const float sy = logical.y / pixels.y;
        return {points,
                pixels,
                logical,
                {insetPixels.left * sx, insetPixels.top * sy, insetPixels.right * sx, insetPixels.bottom * sy}};
    }
    Vec2 PointsToLogical(Vec2 p) const { return {p.x * logical.x / points.x, p.y * logical.y / points.y}; }
    /// Touch positions come as fractions of the window.
    Vec2 NormalizedToLogical(Vec2 n) const { return {n.x * logical.x, n.y * logical.y}; }
    float PixelsPerLogical() const { return pixels.y / logical.y; }
};

} // namespace engine
