#include "platform_sdl/SdlPointer.h"

namespace engine {

bool SdlPointer::Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input) {
    const bool busy = _finger.has_value() || _mouseDown;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        const bool synthesized = (event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID;
        if (synthesized || _finger) {
            return true;
        }
        if (event.type == SDL_MOUSEMOTION) {
            if (_mouseDown) {
                _last = metrics.PointsToLogical({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                input.QueueMove(_last);
            }
            return true;
        }
        if (event.button.button != SDL_BUTTON_LEFT) {
            return true;
        }
        _last = metrics.PointsToLogical({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        if (event.type == SDL_MOUSEBUTTONDOWN && !busy) {
            _mouseDown = true;
            input.QueuePress(_last);
        } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
            _mouseDown = false;
            input.QueueRelease(_last);
        }
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const SDL_TouchFingerEvent& touch = event.tfinger;
        if (touch.touchId == SDL_MOUSE_TOUCHID) {
            return true;
        }
        if (event.type == SDL_FINGERDOWN) {
            if (!busy) {
                _finger = touch.fingerId;
                _last = metrics.NormalizedToLogical({touch.x, touch.y});
                input.QueuePress(_last);
            }
            return true;
        }
        if (!_finger || *_finger != touch.fingerId) {
            return true;
        }
        _last = metrics.NormalizedToLogical({touch.x, touch.y});
        if (event.type == SDL_FINGERMOTION) {
            input.QueueMove(_last);
        } else {
            _finger.reset();
            input.QueueRelease(_last);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& wheel = event.wheel;
        if (wheel.which != SDL_TOUCH_MOUSEID) {
            const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
            input.QueueWheel(metrics.PointsToLogical({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)}), notches);
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlPointer::Cancel(Input& input) {
    if (_finger || _mouseDown) {
        input.QueueRelease(_last);
    }
    _finger.reset();
    _mouseDown = false;
}

} // namespace engine
