#pragma once

#include "platform/Math.h"

namespace engine {

/// How far in from each edge of the screen a notch, rounded corners or the system's bars reach, in
/// logical pixels.
struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

/// The orthographic world camera over the table. Screen pixels have their origin at the top left and
/// grow downwards; world units grow upwards.
class Camera {
public:
    Vec3 position{0, 0, -10};
    /// Half the visible height, in world units.
    float orthographicSize = 5.4f;

    void SetScreenSize(Vec2 pixels) { _screen = pixels; }
    Vec2 ScreenSize() const { return _screen; }
    /// The part of the screen everything must stay inside to be seen and reached: the screen less these.
    void SetSafeInsets(ScreenInsets insets) { _safe = insets; }
    ScreenInsets SafeInsets() const { return _safe; }
    float PixelsPerUnit() const { return _screen.y / (2 * orthographicSize); }

    Vec3 ScreenToWorld(Vec2 screen) const {
        const float unitsPerPixel = 1 / PixelsPerUnit();
        return {position.x + (screen.x - _screen.x / 2) * unitsPerPixel,
                position.y - (screen.y - _screen.y / 2) * unitsPerPixel, 0};
    }
    Vec2 WorldToScreen(Vec3 world) const {
        const float pixelsPerUnit = PixelsPerUnit();
        return {_screen.x / 2 + (world.x - position.x) * pixelsPerUnit,
                _screen.y / 2 - (world.y - position.y) * pixelsPerUnit};
    }

private:
    Vec2 _screen{1920, 1080};
    ScreenInsets _safe{};
};

} // namespace engine
