#pragma once

#include "platform/Input.h"
#include "platform_sdl/WindowMetrics.h"

#include <SDL.h>

#include <optional>

namespace engine {

/// Feeds engine::Input from SDL's mouse and touch events. The primary pointer is the first finger down
/// until it lifts, or the left mouse button, whichever came first; the secondary one is the right mouse
/// button, or a second finger while the first is down. Mouse events SDL makes from touches, and touches
/// it makes from the mouse, are dropped, so one finger is one press; further fingers are ignored, and
/// so is a finger that comes down while only the second is left: it never becomes the primary pointer.
/// A lifted primary finger leaves the screen (Input::QueueLift); the mouse moving with no button down
/// hovers. The mouse wheel is passed on as notches at the mouse's position.
class SdlPointer {
public:
    /// True when the event was a pointer event, taken or ignored.
    bool Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input);
    /// Ends the presses that will never see their release (the app went into the background).
    void Cancel(Input& input);

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& button, const WindowMetrics& metrics, Input& input);
    void HandleFinger(Uint32 type, const SDL_TouchFingerEvent& touch, const WindowMetrics& metrics, Input& input);

    std::optional<SDL_FingerID> _finger;
    std::optional<SDL_FingerID> _secondFinger;
    bool _mouseDown = false;
    bool _rightDown = false;
    Vec2 _last{};
    Vec2 _lastSecondary{};
};

} // namespace engine
