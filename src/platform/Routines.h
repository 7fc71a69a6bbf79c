#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace engine {

class Scene;

/// Runs the scene's step routines and timed calls. The scene ticks it once a frame, after the
/// components' updates.
///
/// Invariants the next reader must keep:
/// - Starting runs a routine at once up to its first wait, even inside another routine's step.
/// - A routine's frame is never destroyed while it runs: stopping it then only marks it, and it ends at
///   its next wait (the rest of the current step still runs) or when it finishes.
/// - Every wait lasts at least until the next frame, so one tick resumes a routine at most once.
/// - Every routine and timed call has an owner, a scene object or component, and runs only while that
///   owner is active: starting one on an inactive owner does nothing (a log line says so, and the handle
///   is empty), and deactivating the owner stops it, inside the SetActive or SetEnabled call and before
///   the owner's OnDisable. A component owner counts as inactive when disabled, an object owner when it
///   or a parent is. Reactivating does not restart anything: OnEnable is the place to start afresh.
/// - Destroying the owner stops them too, at the latest at the end of that frame.
class Routines {
public:
    explicit Routines(Scene& scene) : _scene(scene) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    /// The handle of a routine that ended inside this call (say, one that never waits) is already stale.
    RoutineHandle Start(const Object& owner, Routine routine);
    /// Stops a routine or timed call; does nothing for one that has ended or was never started.
    void Stop(RoutineHandle handle);
    /// Stops the step routines of `owner`; its timed calls go on.
    void StopAll(Ref<Object> owner);
    /// Stops the step routines and the timed calls of `owner`.
    void StopOwnedBy(const Object& owner);
    /// Stops every routine and timed call.
    void StopAll();
    bool IsRunning(RoutineHandle handle) const { return _entries.contains(handle.id); }

    /// Calls `call` after `delay` seconds of game time; at once, inside this call, when `delay` is 0.
    RoutineHandle Invoke(const Object& owner, std::function<void()> call, float delay);
    /// Calls `call` after `firstDelay` (at once when 0), then every `interval` seconds of game time. The
    /// beat is kept from one due time to the next, so late frames do not add up.
    RoutineHandle InvokeRepeating(const Object& owner, std::function<void()> call, float firstDelay, float interval);

    /// Resumes every routine whose wait is over this frame, oldest first.
    void Tick();

private:
    enum class Kind { Step, TimedCall };
    enum class Ending { Finished, Stopped };
    struct Entry {
        coro::coroutine_handle<RoutinePromise> frame;
        Ref<Object> owner;
        Kind kind = Kind::Step;
        RoutineHandle child{};
        double due = 0;
        std::uint64_t waitFrame = 0;
        bool running = false;
        bool stopped = false;
    };

    RoutineHandle Begin(const Object& owner, Kind kind, Routine routine);
    RoutineHandle Launch(Ref<Object> owner, Kind kind, Routine routine);
    void Run(std::uint64_t id);
    void Arm(Entry& entry);
    bool IsDue(const Entry& entry) const;
    void End(std::uint64_t id, Ending ending);
    void StopWhere(const std::function<bool(const Entry&)>& match);

    Scene& _scene;
    // Ordered by id, which is start order; nodes stay put while others are added, so an entry that runs
    // can be held by reference while its step starts further routines.
    std::map<std::uint64_t, Entry> _entries;
    // Live entries per owner (by packed reference), so that deactivating an owner with none costs no walk.
    std::unordered_map<std::uint64_t, int> _ownedCount;
    std::uint64_t _nextId = 1;
};

} // namespace engine
