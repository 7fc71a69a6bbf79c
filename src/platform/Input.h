#pragma once

#include "platform/Math.h"

#include <vector>

namespace engine {

enum class PointerPhase { Press, Move, Release };

/// The one primary pointer: the first finger down until it lifts, or the left mouse button. Back ends
/// and the test harness queue raw events; each frame starts by applying them, so a press and a release
/// queued in the same frame are both seen in it.
class Input {
public:
    // Raw events, in screen pixels (origin top-left).
    void QueuePress(Vec2 screen);
    void QueueMove(Vec2 screen);
    void QueueRelease(Vec2 screen);
    /// A turn of the mouse wheel over `screen`, in notches: positive away from the user (scrolling up).
    void QueueWheel(Vec2 screen, float notches);

    void BeginFrame();

    // What the game sees. While the UI has taken the current press, the game sees no press, hold or
    // release of it.
    bool GetPointerDown() const { return _pressed && !_capturedByUi; }
    bool GetPointer() const { return _held && !_capturedByUi; }
    bool GetPointerUp() const { return _released && !_capturedByUi; }
    Vec2 PointerPosition() const { return _position; }

    // What the UI sees, before the game.
    bool RawPointerDown() const { return _pressed; }
    bool RawPointer() const { return _held; }
    bool RawPointerUp() const { return _released; }
    /// The UI calls this on a press that hit a widget or a blocking panel; it holds until the release.
    void CaptureForUi() { _capturedByUi = true; }
    bool IsCapturedByUi() const { return _capturedByUi; }
    /// The wheel's notches of this frame, and where the last of them was turned.
    float WheelNotches() const { return _wheelNotches; }
    Vec2 WheelPosition() const { return _wheelPosition; }

private:
    using Kind = PointerPhase;
    struct Event {
        Kind kind;
        Vec2 position;
    };
    std::vector<Event> _queue;
    float _queuedNotches = 0;
    float _wheelNotches = 0;
    Vec2 _wheelPosition{};
    bool _pressed = false;
    bool _held = false;
    bool _released = false;
    bool _capturedByUi = false;
    bool _releaseEndsCapture = false;
    Vec2 _position{};
};

} // namespace engine
