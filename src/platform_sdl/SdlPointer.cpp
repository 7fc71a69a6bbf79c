#include "platform_sdl/SdlPointer.h"

namespace engine {

bool SdlPointer::Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        const bool synthesized =
            (event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID;
        if (synthesized || _finger || _secondFinger) {
            return true;
        }
        if (event.type != SDL_MOUSEMOTION) {
            HandleMouseButton(event.button, metrics, input);
            return true;
        }
        const Vec2 at =
            metrics.PointsToLogical({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        // With no button down the mouse hovers: the game reads where it rests.
        if (_mouseDown || !_rightDown) {
            _last = at;
            input.QueueMove(at);
        }
        if (_rightDown) {
            _lastSecondary = at;
            input.QueueMove(at, PointerId::Secondary);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            HandleFinger(event.type, event.tfinger, metrics, input);
        }
        return true;
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& wheel = event.wheel;
        if (wheel.which != SDL_TOUCH_MOUSEID) {
            const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
            input.QueueWheel(
                metrics.PointsToLogical({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)}), notches);
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlPointer::HandleMouseButton(const SDL_MouseButtonEvent& button, const WindowMetrics& metrics, Input& input) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 at = metrics.PointsToLogical({static_cast<float>(button.x), static_cast<float>(button.y)});
    // Only a change of state is queued: a release whose press was dropped, or already ended by
    // Cancel, goes no further.
    if (button.button == SDL_BUTTON_LEFT && down != _mouseDown) {
        _mouseDown = down;
        _last = at;
        input.Queue(down ? PointerPhase::Press : PointerPhase::Release, at, PointerId::Primary);
    } else if (button.button == SDL_BUTTON_RIGHT && down != _rightDown) {
        _rightDown = down;
        _lastSecondary = at;
        input.Queue(down ? PointerPhase::Press : PointerPhase::Release, at, PointerId::Secondary);
    }
}

void SdlPointer::HandleFinger(Uint32 type, const SDL_TouchFingerEvent& touch, const WindowMetrics& metrics,
                              Input& input) {
    const Vec2 at = metrics.NormalizedToLogical({touch.x, touch.y});
    if (type == SDL_FINGERDOWN) {
        if (!_finger && !_secondFinger && !_mouseDown && !_rightDown) {
            _finger = touch.fingerId;
            _last = at;
            input.QueuePress(at);
        } else if (_finger && !_secondFinger && *_finger != touch.fingerId) {
            _secondFinger = touch.fingerId;
            _lastSecondary = at;
            input.QueuePress(at, PointerId::Secondary);
        }
        return;
    }
    const PointerPhase phase = type == SDL_FINGERUP ? PointerPhase::Release : PointerPhase::Move;
    if (_finger == touch.fingerId) {
        _last = at;
        input.Queue(phase, at, PointerId::Primary);
        if (phase == PointerPhase::Release) {
            _finger.reset();
            input.QueueLift();
        }
    } else if (_secondFinger == touch.fingerId) {
        _lastSecondary = at;
        input.Queue(phase, at, PointerId::Secondary);
        if (phase == PointerPhase::Release) {
            _secondFinger.reset();
        }
    }
}

// Releases are queued before the state is cleared, since that state tells which pointers are held.
// Once it is cleared, a second call queues nothing, and a late real release is ignored.
void SdlPointer::Cancel(Input& input) {
    if (_finger || _mouseDown) {
        input.QueueRelease(_last);
    }
    if (_finger) {
        input.QueueLift();
    }
    if (_secondFinger || _rightDown) {
        input.QueueRelease(_lastSecondary, PointerId::Secondary);
    }
    _finger.reset();
    _secondFinger.reset();
    _mouseDown = false;
    _rightDown = false;
}

} // namespace engine
