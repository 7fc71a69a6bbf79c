#include "platform/Input.h"

#include <utility>

namespace engine {

void Input::Queue(PointerPhase phase, Vec2 screen, PointerId pointer) {
    _queue.push_back({phase, screen, pointer});
}
void Input::QueuePress(Vec2 screen, PointerId pointer) {
    Queue(PointerPhase::Press, screen, pointer);
}
void Input::QueueMove(Vec2 screen, PointerId pointer) {
    Queue(PointerPhase::Move, screen, pointer);
}
void Input::QueueRelease(Vec2 screen, PointerId pointer) {
    Queue(PointerPhase::Release, screen, pointer);
}

void Input::QueueLift() {
    Vec2 at = _primary.position;
    for (const Event& event : _queue) {
        // Ends with the position of the last queued primary event, or the current one if none
        // waits, so the lift does not move the pointer.
        at = event.pointer == PointerId::Primary ? event.position : at;
    }
    _queue.push_back({PointerPhase::Move, at, PointerId::Primary, true});
}

void Input::QueueWheel(Vec2 screen, float notches) {
    // Turns add up until the next frame: 1 and then 2 notches are read as 3.
    _queuedNotches += notches;
    _wheelPosition = screen;
}

void Input::BeginFrame() {
    _primary.BeginFrame();
    _secondary.BeginFrame();
    _wheelNotches = _queuedNotches;
    _queuedNotches = 0;
    _wheelTakenByUi = false;
    _typedText = std::exchange(_queuedText, {});
    _erases = std::exchange(_queuedErases, 0);
    for (const Event& event : _queue) {
        TrackOf(event.pointer).Apply(event);
    }
    _queue.clear();
    _primary.EndFrame();
    _secondary.EndFrame();
}

void Input::Track::BeginFrame() {
    // Set by the release of the frame before, so the capture ends here, before new events are
    // applied.
    if (releaseEndsCapture) {
        captured = false;
        releaseEndsCapture = false;
    }
    pressed = false;
    released = false;
}

void Input::Track::Apply(const Event& event) {
    position = event.position;
    hovers = !event.lifts;
    switch (event.phase) {
    case PointerPhase::Press:
        // A repeated press while held moves the pointer but makes no second edge.
        if (!held) {
            pressed = true;
            held = true;
        }
        break;
    case PointerPhase::Move:
        break;
    case PointerPhase::Release:
        if (held) {
            released = true;
            held = false;
        }
        break;
    }
}

void Input::Track::EndFrame() {
    // The capture lasts through the frame of the release, so the game never sees that release either.
    if (released) {
        releaseEndsCapture = true;
    }
}

} // namespace engine
