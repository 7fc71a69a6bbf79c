#include "platform/Routines.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include <cassert>
#include <exception>
#include <vector>

namespace engine {

namespace {

// Frame times are floats summed into doubles, so six frames of 1/60 s may land a hair short of 0.1 s.
constexpr double kTimeEpsilon = 1e-6;

bool OwnerGone(const Ref<Object>& owner) {
    return !owner;
}

std::string NameOf(const Object& owner) {
    if (const auto* object = dynamic_cast<const GameObject*>(&owner)) {
        return object->name;
    }
    if (const auto* component = dynamic_cast<const Component*>(&owner)) {
        return component->gameObject().name;
    }
    return "?";
}

// Counting from the previous due time keeps a late frame from shifting the beat: with a due time
// of 10.5 and an interval of 0.5, a call made at 10.52 is followed by one due at 11.0, not 11.02.
RoutineWait AfterPreviousDue(float seconds) {
    return {.kind = RoutineWait::Kind::GameTime, .seconds = seconds, .origin = RoutineWait::Origin::PreviousDue};
}

/// The body of every timed call; an `interval` of 0 calls once.
Routine Beat(std::function<void()> call, float firstDelay, float interval) {
    // With no delay there is no suspension before the call, so it runs inside the Invoke or
    // InvokeRepeating that started it.
    if (firstDelay > 0) {
        co_await AfterPreviousDue(firstDelay);
    }
    for (;;) {
        call();
        if (interval <= 0) {
            co_return;
        }
        co_await AfterPreviousDue(interval);
    }
}

} // namespace

void RoutinePromise::unhandled_exception() noexcept {
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_frame) {
            _frame.destroy();
        }
        _frame = other.Release();
    }
    return *this;
}

// The frame is still held only if the routine was never started or moved from; Release leaves null
// behind, so a started frame belongs to its entry alone.
Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

Routines::~Routines() {
    // Emptied before the frames go, so that a destructor inside a frame that calls Stop finds no
    // entry and cannot destroy a frame twice.
    std::map<std::uint64_t, Entry> entries;
    entries.swap(_entries);
    for (auto& [id, entry] : entries) {
        entry.frame.destroy();
    }
}

RoutineHandle Routines::Start(const Object& owner, Routine routine) {
    return Begin(owner, Kind::Step, std::move(routine));
}

RoutineHandle Routines::Invoke(const Object& owner, std::function<void()> call, float delay) {
    return Begin(owner, Kind::TimedCall, Beat(std::move(call), delay, 0));
}

RoutineHandle Routines::InvokeRepeating(const Object& owner, std::function<void()> call, float firstDelay,
                                        float interval) {
    assert(interval > 0 && "a repeating call needs an interval");
    return Begin(owner, Kind::TimedCall, Beat(std::move(call), firstDelay, interval));
}

RoutineHandle Routines::Begin(const Object& owner, Kind kind, Routine routine) {
    // Children skip this check, since Run passes them straight to Launch with the owner of their
    // parent.
    if (!owner.IsActiveOwner()) {
        Log::Write("not started: \"" + NameOf(owner) + "\" is inactive");
        return {};
    }
    return Launch(Ref<Object>(owner), kind, std::move(routine));
}

RoutineHandle Routines::Launch(Ref<Object> owner, Kind kind, Routine routine) {
    const std::uint64_t id = _nextId++;
    ++_ownedCount[owner.Pack()];
    _entries.emplace(
        id, Entry{.frame = routine.Release(), .owner = owner, .kind = kind, .due = _scene.GetTime().GameTime()});
    Run(id);
    return {id};
}

void Routines::Stop(RoutineHandle handle) {
    auto it = _entries.find(handle.id);
    if (it == _entries.end() || it->second.stopped) {
        return;
    }
    // The mark also makes a second Stop during the same step return early. Run sees it once the
    // coroutine suspends or finishes, and ends the entry there.
    it->second.stopped = true;
    if (!it->second.running) {
        End(handle.id, Ending::Stopped);
    }
}

void Routines::StopAll(Ref<Object> owner) {
    StopWhere([&](const Entry& entry) { return entry.kind == Kind::Step && entry.owner == owner; });
}

void Routines::StopOwnedBy(const Object& owner) {
    const Ref<Object> ref(owner);
    if (!_ownedCount.contains(ref.Pack())) {
        return;
    }
    StopWhere([&](const Entry& entry) { return entry.owner == ref; });
}

void Routines::StopAll() {
    StopWhere([](const Entry&) { return true; });
}

void Routines::StopWhere(const std::function<bool(const Entry&)>& match) {
    // Collected first: ending one routine may end others (its child) while we walk.
    std::vector<RoutineHandle> matched;
    for (const auto& [id, entry] : _entries) {
        if (match(entry)) {
            matched.push_back({id});
        }
    }
    // A handle whose routine ended earlier in this loop is no longer found, and Stop passes over
    // it.
    for (RoutineHandle handle : matched) {
        Stop(handle);
    }
}

void Routines::Tick() {
    if (_entries.empty()) {
        return;
    }
    // Routines started during this tick have run their first step already.
    const std::uint64_t last = _entries.rbegin()->first;
    auto it = _entries.begin();
    while (it != _entries.end() && it->first <= last) {
        // Copied because Run may erase the entry, leaving both the iterator and the reference
        // dangling.
        const std::uint64_t id = it->first;
        const Entry& entry = it->second;
        // An entry whose owner is gone goes to Run even when its wait is not over, since Run then
        // stops it instead of resuming it.
        if (!entry.running && (OwnerGone(entry.owner) || IsDue(entry))) {
            Run(id);
            // Looked up again: the step may have ended this routine and others.
            it = _entries.upper_bound(id);
        } else {
            ++it;
        }
    }
}

// Resumes one routine until it has something to wait for, is stopped or finishes. The loop repeats
// when the awaited routine has already ended: a child that never waits lets its parent go on
// within this same call.
void Routines::Run(std::uint64_t id) {
    Entry& entry = _entries.at(id);
    if (OwnerGone(entry.owner)) {
        Stop({id});
        return;
    }
    entry.running = true;
    for (;;) {
        entry.frame.resume();
        if (entry.stopped || entry.frame.done()) {
            break;
        }
        RoutineWait& wait = entry.frame.promise().wait;
        if (wait.kind == RoutineWait::Kind::Child) {
            // Launched while this routine still counts as running, so that a child stopping its parent
            // only marks it.
            entry.child = Launch(entry.owner, Kind::Step, std::move(wait.child));
            // Turned into a wait on the child's handle, so IsDue and End treat children and
            // separately started routines alike.
            wait.kind = RoutineWait::Kind::Routine;
            wait.routine = entry.child;
            if (entry.stopped) {
                break;
            }
        }
        Arm(entry);
        if (wait.kind != RoutineWait::Kind::Routine || IsRunning(wait.routine)) {
            entry.running = false;
            return;
        }
    }
    entry.running = false;
    // The entry reference is invalid after this call.
    End(id, entry.stopped ? Ending::Stopped : Ending::Finished);
}

// Records when the wait began and, for time waits, when it is over. Other waits leave the due time
// untouched.
void Routines::Arm(Entry& entry) {
    const Time& time = _scene.GetTime();
    const RoutineWait& wait = entry.frame.promise().wait;
    entry.waitFrame = time.FrameCount();
    if (wait.kind == RoutineWait::Kind::GameTime) {
        const double from = wait.origin == RoutineWait::Origin::PreviousDue ? entry.due : time.GameTime();
        entry.due = from + wait.seconds;
    } else if (wait.kind == RoutineWait::Kind::Realtime) {
        entry.due = time.RealtimeSinceStartup() + wait.seconds;
    }
}

bool Routines::IsDue(const Entry& entry) const {
    const Time& time = _scene.GetTime();
    const RoutineWait& wait = entry.frame.promise().wait;
    // Tested before the frame check, so a waiter that Tick reaches after the awaited routine was
    // stopped can go on in the same frame.
    if (wait.kind == RoutineWait::Kind::Routine) {
        return !IsRunning(wait.routine);
    }
    if (time.FrameCount() <= entry.waitFrame) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWait::Kind::GameTime:
        return time.GameTime() + kTimeEpsilon >= entry.due;
    case RoutineWait::Kind::Realtime:
        return time.RealtimeSinceStartup() + kTimeEpsilon >= entry.due;
    // Waiting for the next frame needs nothing beyond the frame check above.
    default:
        return true;
    }
}

void Routines::End(std::uint64_t id, Ending ending) {
    // Taken out first, so that whatever the frame's destruction runs finds the routine gone.
    auto node = _entries.extract(id);
    Entry& entry = node.mapped();
    if (auto owned = _ownedCount.find(entry.owner.Pack()); owned != _ownedCount.end() && --owned->second == 0) {
        _ownedCount.erase(owned);
    }
    // Reaches a child still in progress when its parent is stopped; after a normal finish the
    // child has ended already. A child that is itself running, having stopped its parent, is only
    // marked.
    Stop(entry.child);
    entry.frame.destroy();
    if (ending == Ending::Stopped) {
        // Waiters on a stopped routine go on at their next tick; stopping never runs other code at once.
        return;
    }
    // A routine that finishes hands over to those waiting for it in the same frame, as if its body
    // had been written inline.
    std::vector<std::uint64_t> waiters;
    for (const auto& [waiterId, waiter] : _entries) {
        const RoutineWait& wait = waiter.frame.promise().wait;
        if (!waiter.running && wait.kind == RoutineWait::Kind::Routine && wait.routine.id == id) {
            waiters.push_back(waiterId);
        }
    }
    for (std::uint64_t waiterId : waiters) {
        if (auto it = _entries.find(waiterId); it != _entries.end() && !it->second.running) {
            Run(waiterId);
        }
    }
}

} // namespace engine
