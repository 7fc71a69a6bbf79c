#include "platform/Input.h"

namespace engine {

void Input::QueuePress(Vec2 screen) { _queue.push_back({Kind::Press, screen}); }
void Input::QueueMove(Vec2 screen) { _queue.push_back({Kind::Move, screen}); }
void Input::QueueRelease(Vec2 screen) { _queue.push_back({Kind::Release, screen}); }

void Input::QueueWheel(Vec2 screen, float notches) {
    _queuedNotches += notches;
    _wheelPosition = screen;
}

void Input::BeginFrame() {
    if (_releaseEndsCapture) {
        _capturedByUi = false;
        _releaseEndsCapture = false;
    }
    _pressed = false;
    _released = false;
    _wheelNotches = _queuedNotches;
    _queuedNotches = 0;
    for (const Event& event : _queue) {
        _position = event.position;
        switch (event.kind) {
        case Kind::Press:
            if (!_held) {
                _pressed = true;
                _held = true;
            }
            break;
        case Kind::Move:
            break;
        case Kind::Release:
            if (_held) {
                _released = true;
                _held = false;
            }
            break;
        }
    }
    _queue.clear();
    // The capture lasts through the frame of the release, so the game never sees that release either.
    if (_released) {
        _releaseEndsCapture = true;
    }
}

} // namespace engine
