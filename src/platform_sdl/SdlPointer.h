#pragma once

#include "platform/Input.h"
#include "platform_sdl/WindowMetrics.h"

#include <SDL.h>

#include <optional>

namespace engine {

/// Feeds engine::Input from SDL's mouse and touch events: the first finger down until it lifts, or
/// the left mouse button, whichever came first. Mouse events SDL makes from touches, and touches it
/// makes from the mouse, are dropped, so one finger is one press; further fingers are ignored. The
/// mouse wheel is passed on as notches at the mouse's position.
class SdlPointer {
public:
    /// True when the event was a pointer event, taken or ignored.
    bool Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input);
    /// Ends a press that will never see its release (the app went into the background).
    void Cancel(Input& input);

private:
    std::optional<SDL_FingerID> _finger;
    bool _mouseDown = false;
    Vec2 _last{};
};

} // namespace engine
