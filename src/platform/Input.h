#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class PointerPhase { Press, Move, Release };

/// Which pointer an event belongs to. The primary one presses buttons and carries cards; the secondary
/// one (the right mouse button, or a second finger while the first is down) only moves the view.
enum class PointerId { Primary, Secondary };

/// The primary pointer (the first finger down until it lifts, or the left mouse button) and the
/// secondary one. Back ends and the test harness queue raw events; each frame starts by applying them,
/// so a press and a release queued in the same frame are both seen in it.
class Input {
public:
    // Raw events, in screen pixels (origin top-left).
    void Queue(PointerPhase phase, Vec2 screen, PointerId pointer = PointerId::Primary);
    void QueuePress(Vec2 screen, PointerId pointer = PointerId::Primary);
    void QueueMove(Vec2 screen, PointerId pointer = PointerId::Primary);
    void QueueRelease(Vec2 screen, PointerId pointer = PointerId::Primary);
    /// The primary finger left the screen with its release: nothing hovers until the next pointer event.
    void QueueLift();
    /// A turn of the mouse wheel over `screen`, in notches: positive away from the user (scrolling up).
    void QueueWheel(Vec2 screen, float notches);

    /// Text typed on the keyboard (the phone's on-screen one), in UTF-8, and presses of its erase key.
    void QueueText(const std::string& utf8) { _queuedText += utf8; }
    void QueueErase() { ++_queuedErases; }

    void BeginFrame();

    // The text typed this frame, and how many characters before it were erased first.
    const std::string& TypedText() const { return _typedText; }
    int Erases() const { return _erases; }
    /// A text field has the keyboard's focus: the back end shows the phone's keyboard meanwhile.
    void SetWantsText(bool wants) { _wantsText = wants; }
    bool WantsText() const { return _wantsText; }

    // What the game sees. While the UI has taken the current press, the game sees no press, hold or
    // release of it.
    bool GetPointerDown() const { return _primary.Seen(_primary.pressed); }
    bool GetPointer() const { return _primary.Seen(_primary.held); }
    bool GetPointerUp() const { return _primary.Seen(_primary.released); }
    Vec2 PointerPosition() const { return _primary.position; }
    /// Whether the primary pointer rests over the screen with nothing pressed, as a mouse does: a
    /// lifted finger leaves nothing at its last position.
    bool PointerHovers() const { return !_primary.held && _primary.hovers; }
    bool GetSecondaryDown() const { return _secondary.Seen(_secondary.pressed); }
    bool GetSecondary() const { return _secondary.Seen(_secondary.held); }
    bool GetSecondaryUp() const { return _secondary.Seen(_secondary.released); }
    Vec2 SecondaryPosition() const { return _secondary.position; }
    /// The wheel's notches of this frame unless the UI took them.
    float GetWheelNotches() const { return _wheelTakenByUi ? 0 : _wheelNotches; }

    // What the UI sees, before the game.
    bool RawPointerDown() const { return _primary.pressed; }
    bool RawPointer() const { return _primary.held; }
    bool RawPointerUp() const { return _primary.released; }
    bool RawSecondaryDown() const { return _secondary.pressed; }
    /// The UI calls this on a press that hit a widget or a blocking panel; it holds until the release.
    void CaptureForUi() { _primary.captured = true; }
    void CaptureSecondaryForUi() { _secondary.captured = true; }
    /// The wheel's notches of this frame, and where the last of them was turned.
    float WheelNotches() const { return _wheelNotches; }
    Vec2 WheelPosition() const { return _wheelPosition; }
    /// The UI calls this when the wheel turned over a widget; the game then sees no notches this frame.
    void TakeWheelForUi() { _wheelTakenByUi = true; }

private:
    struct Event {
        PointerPhase phase;
        Vec2 position;
        PointerId pointer;
        bool lifts = false;
    };
    struct Track {
        bool pressed = false;
        bool held = false;
        bool released = false;
        bool captured = false;
        bool releaseEndsCapture = false;
        bool hovers = false;
        Vec2 position{};

        bool Seen(bool state) const { return state && !captured; }
        void BeginFrame();
        void Apply(const Event& event);
        void EndFrame();
    };
    Track& TrackOf(PointerId pointer) { return pointer == PointerId::Primary ? _primary : _secondary; }

    std::vector<Event> _queue;
    Track _primary;
    Track _secondary;
    float _queuedNotches = 0;
    float _wheelNotches = 0;
    Vec2 _wheelPosition{};
    bool _wheelTakenByUi = false;
    std::string _queuedText;
    std::string _typedText;
    int _queuedErases = 0;
    int _erases = 0;
    bool _wantsText = false;
};

} // namespace engine
