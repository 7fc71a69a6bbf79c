#pragma once

#include "platform/CoroutineTypes.h"

#include <cstdint>
#include <utility>

namespace engine {

struct RoutinePromise;

/// Names one started routine or timed call. Ids are never reused, so a handle kept after its routine
/// ended never reaches a later one.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// A step routine: a coroutine that the scene's `Routines` advances between its waits.
///
///     Routine Blink(Ref<GameObject> card) {
///         co_await WaitForSeconds(0.1f);
///         co_await Fade(card);          // a child: runs at once, and this one goes on when it ends
///     }
///     scene.GetRoutines().Start(*this, Blink(card));
///
/// The body does not run until the routine is started. Its parameters are copied into the routine, but a
/// lambda's captures are not: a capturing lambda must outlive every routine it makes, so pass state as
/// parameters instead.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : _frame(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Awaiting a routine starts it as a child of the awaiting one (same owner; stopping the parent
    /// stops it too).
    struct RoutineWait operator co_await() &&;

private:
    friend struct RoutinePromise;
    friend struct RoutineWait;
    friend class Routines;
    explicit Routine(coro::coroutine_handle<RoutinePromise> frame) : _frame(frame) {}
    coro::coroutine_handle<RoutinePromise> Release() { return std::exchange(_frame, {}); }

    coro::coroutine_handle<RoutinePromise> _frame;
};

/// What a suspended routine waits for. Made by the wait functions below and read by `Routines`; a time
/// wait counts from the moment it is awaited.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, Realtime, Routine, Child };
    /// Where a time wait counts from: the moment it is awaited, or the due time of the previous wait
    /// (so that a repeating call keeps its beat whatever the frame times).
    enum class Origin { Now, PreviousDue };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    Origin origin = Origin::Now;
    RoutineHandle routine{};
    Routine child{{}};

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> frame) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineWait wait;

    Routine get_return_object() { return Routine(coro::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

inline void RoutineWait::await_suspend(coro::coroutine_handle<RoutinePromise> frame) noexcept {
    frame.promise().wait = std::move(*this);
}

inline RoutineWait Routine::operator co_await() && {
    return {.kind = RoutineWait::Kind::Child, .child = std::move(*this)};
}

/// Waits `seconds` of game time; stands still while the time scale is 0. Always at least one frame.
inline RoutineWait WaitForSeconds(float seconds) {
    return {.kind = RoutineWait::Kind::GameTime, .seconds = seconds};
}
/// Waits until the real clock since start-up has passed `seconds` more; runs on at time scale 0.
inline RoutineWait WaitForSecondsRealtime(float seconds) {
    return {.kind = RoutineWait::Kind::Realtime, .seconds = seconds};
}
inline RoutineWait NextFrame() {
    return {.kind = RoutineWait::Kind::NextFrame};
}
/// Waits until another started routine has ended (finished or stopped); goes on at once if it already has.
inline RoutineWait operator co_await(RoutineHandle routine) {
    return {.kind = RoutineWait::Kind::Routine, .routine = routine};
}

} // namespace engine
