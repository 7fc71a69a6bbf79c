#pragma once

#include "platform/Input.h"
#include "platform_sdl/WindowMetrics.h"

#include <SDL.h>

namespace engine {

/// What plays the pointer: the desktop's mouse or the phone's touch screen.
enum class PointerDevice { Mouse, Touch };

/// The SDL event the device makes for a press, move or release at a logical screen position: the
/// mouse's left button in whole window points, or the touch screen's first finger (id 0, as Android
/// numbers it) as fractions of the window.
SDL_Event MakePointerEvent(PointerDevice device, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics);
/// The same for the mouse's right button.
SDL_Event MakeRightButtonEvent(PointerPhase phase, Vec2 logical, const WindowMetrics& metrics);
/// The same for a finger of the touch screen, by its id (0 the first, 1 the second).
SDL_Event MakeFingerEvent(SDL_FingerID finger, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics);
/// The mouse wheel turned by `notches` (positive away from the user) with the mouse at a logical position.
SDL_Event MakeWheelEvent(float notches, Vec2 logical, const WindowMetrics& metrics);

} // namespace engine
