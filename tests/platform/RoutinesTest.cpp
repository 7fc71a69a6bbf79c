#include "platform/Routines.h"
#include "platform/HeadlessRunner.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Routines here are free functions taking pointers: a capturing lambda would not outlive its routine.

Routine SetAfter(RoutineWait wait, bool* done) {
    // `wait` is the routine's own copy, kept in its frame, so it may be moved from. What `done`
    // points to belongs to the caller and must outlive the routine.
    co_await std::move(wait);
    *done = true;
}

// Takes a function that makes waits, because each turn of the loop needs a fresh one. It is passed
// by value so that it lives as long as the routine.
Routine RecordFrames(std::function<RoutineWait()> wait, const Time* time, std::vector<std::uint64_t>* frames) {
    for (;;) {
        co_await wait();
        frames->push_back(time->FrameCount());
    }
}

// The craft timer's loop: single-precision steps of 0.1 s, the end reached when nothing is left.
Routine Craft(float time, int* waits, bool* ended) {
    float leavetime = time;
    for (;;) {
        // Rounding decides the count: from 3, thirty subtractions of 0.1f leave a tiny positive
        // rest, which costs a 31st wait, while 10 is used up after 100.
        if (leavetime > 0) {
            leavetime -= 0.1f;
            ++*waits;
            co_await WaitForSeconds(0.1f);
        } else {
            *ended = true;
            co_return;
        }
    }
}

// The name is passed by value because it is read again after the wait, when a caller's temporary
// would be gone.
Routine Log(std::vector<std::string>* log, std::string name, RoutineWait wait) {
    log->push_back(name + " begins");
    co_await std::move(wait);
    log->push_back(name + " ends");
}

Routine Outer(Routines* routines, const Object* owner, std::vector<std::string>* log) {
    log->push_back("outer begins");
    // An independent routine: it runs to its first wait inside this call and afterwards neither
    // delays this one nor ends with it.
    routines->Start(*owner, Log(log, "started", NextFrame()));
    log->push_back("outer goes on");
    // Awaited directly, the child holds this routine up until it ends, and stopping this routine
    // stops the child too.
    co_await Log(log, "child", WaitForSeconds(0.1f));
    log->push_back("outer after child");
}

// Marks `*destroyed` when the routine holding it is destroyed, finished or stopped.
struct DestroyFlag {
    bool* destroyed;
    ~DestroyFlag() { *destroyed = true; }
};

Routine Forever(int* steps, bool* destroyed) {
    // A local of the coroutine, so its destructor runs when the frame is destroyed, even while
    // suspended. The loop has no end, so that means the routine was stopped.
    DestroyFlag flag{destroyed};
    for (;;) {
        co_await NextFrame();
        ++*steps;
    }
}

struct SelfStop {
    Routines* routines = nullptr;
    const Object* owner = nullptr;
    // Filled in by the test after Start has returned, when the first step has already run; that is
    // why the routine reads it no earlier than its second step.
    RoutineHandle self{};
    std::vector<std::string> log{};
};

// Stops itself in its second step, then starts its successor, as a craft end that re-evaluates its stack does.
Routine StopsItself(SelfStop* state) {
    state->log.push_back("first step");
    co_await NextFrame();
    state->routines->Stop(state->self);
    state->log.push_back("rest of the step still runs");
    state->routines->Start(*state->owner, Log(&state->log, "successor", NextFrame()));
    // The stop takes effect here: the routine suspends and is not resumed, so the line after it
    // must not reach the log.
    co_await NextFrame();
    state->log.push_back("never resumed");
}

Routine AfterRoutine(RoutineHandle routine, bool* done) {
    co_await routine;
    *done = true;
}

// Gets a pointer to the handle, as the other routine is started after this one and its handle is
// not known yet. It is read in the next frame.
Routine StopsOther(Routines* routines, const RoutineHandle* other) {
    co_await NextFrame();
    routines->Stop(*other);
}

TEST(RoutinesTest, GameWaitsStandStillAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    bool gameDone = false;
    bool realDone = false;
    routines.Start(owner, SetAfter(WaitForSeconds(0.5f), &gameDone));
    routines.Start(owner, SetAfter(WaitForSecondsRealtime(0.5f), &realDone));

    runner.SetTimeScale(0);
    // Half a second is 30 frames, so the realtime wait must still be open after 29 and end with
    // the next.
    runner.Frames(29);
    EXPECT_FALSE(realDone);
    runner.Frames(1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);

    runner.SetTimeScale(1);
    // The 30 frames at time scale 0 counted for nothing, so the game wait needs its full 30 from
    // here.
    runner.Frames(29);
    EXPECT_FALSE(gameDone);
    runner.Frames(1);
    EXPECT_TRUE(gameDone);
}

TEST(RoutinesTest, WaitsTakeAFixedNumberOfFramesAtSixtyFramesASecond) {
    const struct {
        const char* name;
        std::function<RoutineWait()> wait;
        std::uint64_t frames;
    } cases[] = {
        {"0.1 s of game time", [] { return WaitForSeconds(0.1f); }, 6},
        {"0.1 s of real time", [] { return WaitForSecondsRealtime(0.1f); }, 6},
        {"0.15 s of real time", [] { return WaitForSecondsRealtime(0.15f); }, 9},
        {"1 s of game time", [] { return WaitForSeconds(1.0f); }, 60},
        {"no time at all", [] { return WaitForSeconds(0); }, 1},
        {"the next frame", [] { return NextFrame(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRunner runner;
        std::vector<std::uint64_t> frames;
        runner.GetScene().GetRoutines().Start(runner.GetScene().CreateObject("owner"),
                                              RecordFrames(c.wait, &runner.GetScene().GetTime(), &frames));
        runner.Frames(static_cast<int>(c.frames * 20));
        ASSERT_EQ(frames.size(), 20u);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i], c.frames * (i + 1)) << "resume " << i;
        }
    }
}

TEST(RoutinesTest, CraftLoopEndsAfterItsSinglePrecisionCountOfWaits) {
    const struct {
        float time;
        int waits;
    } cases[] = {{10, 100}, {3, 31}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        HeadlessRunner runner;
        int waits = 0;
        bool ended = false;
        const RoutineHandle handle = runner.GetScene().GetRoutines().Start(runner.GetScene().CreateObject("owner"),
                                                                           Craft(c.time, &waits, &ended));
        if (c.waits == 0) {
            // A craft of no time ends inside the call that starts it.
            EXPECT_TRUE(ended);
            EXPECT_FALSE(runner.GetScene().GetRoutines().IsRunning(handle));
            continue;
        }
        runner.Frames(c.waits * 6 - 1);
        EXPECT_FALSE(ended);
        runner.Frames(1);
        EXPECT_TRUE(ended);
        EXPECT_EQ(waits, c.waits);
    }
}

TEST(RoutinesTest, RoutinesStartedInsideAStepRunAtOnceAndAChildHandsBackInTheSameFrame) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    std::vector<std::string> log{};
    routines.Start(owner, Outer(&routines, &owner, &log));
    // Everything up to the first waits happens inside Start, without a frame; "outer goes on"
    // shows that the started routine handed control back at its wait.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "started begins", "outer goes on", "child begins"}));

    log.clear();
    runner.Frames(5);
    // The started routine waited for one frame; the child needs six.
    EXPECT_EQ(log, (std::vector<std::string>{"started ends"}));
    log.clear();
    runner.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child ends", "outer after child"}));
}

TEST(RoutinesTest, AWaitOnAHandleEndsWithThatRoutineWhetherItFinishesOrIsStopped) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    std::vector<std::string> log{};
    int steps = 0;
    bool destroyed = false;
    const RoutineHandle finishing = routines.Start(owner, Log(&log, "finishing", WaitForSeconds(0.1f)));
    const RoutineHandle stopped = routines.Start(owner, Forever(&steps, &destroyed));
    bool afterFinishing = false;
    bool afterStopped = false;
    bool afterEnded = false;
    routines.Start(owner, AfterRoutine(finishing, &afterFinishing));
    routines.Start(owner, AfterRoutine(stopped, &afterStopped));
    // An empty handle stands for a routine that has ended, so this wait does not suspend and the
    // flag is set before Start returns.
    routines.Start(owner, AfterRoutine(RoutineHandle{}, &afterEnded));
    EXPECT_TRUE(afterEnded);

    runner.Frames(5);
    routines.Stop(stopped);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(afterStopped) << "stopping runs no other routine at once";
    // This sixth frame ends the 0.1 s wait as well, so both waiting routines go on in it.
    runner.Frames(1);
    EXPECT_TRUE(afterStopped);
    EXPECT_TRUE(afterFinishing);
}

TEST(RoutinesTest, StoppingByHandleByOwnerOrWithTheOwnerEndsOnlyThoseRoutines) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Routines& routines = scene.GetRoutines();
    GameObject& byOwner = scene.CreateObject("by owner");
    GameObject& destroyedOwner = scene.CreateObject("destroyed owner");
    GameObject& bystander = scene.CreateObject("bystander");
    int steps[4] = {};
    bool destroyed[4] = {};
    const RoutineHandle byHandle = routines.Start(bystander, Forever(&steps[0], &destroyed[0]));
    routines.Start(byOwner, Forever(&steps[1], &destroyed[1]));
    routines.Start(destroyedOwner, Forever(&steps[2], &destroyed[2]));
    routines.Start(bystander, Forever(&steps[3], &destroyed[3]));
    // Brings all four counters to 1 before the stops.
    runner.Frames(1);

    routines.Stop(byHandle);
    routines.StopAll(byOwner);
    // Destruction happens at the end of the next frame, so this routine still gets one more step,
    // unlike the two stopped directly.
    scene.Destroy(destroyedOwner);
    runner.Frames(3);
    EXPECT_EQ(steps[0], 1);
    EXPECT_EQ(steps[1], 1);
    // Its owner lived to the end of the frame it was destroyed in.
    EXPECT_EQ(steps[2], 2);
    EXPECT_EQ(steps[3], 4);
    EXPECT_TRUE(destroyed[0] && destroyed[1] && destroyed[2]);
    EXPECT_FALSE(destroyed[3]);

    // A stale handle reaches nothing, not even a routine started after it ended.
    int laterSteps = 0;
    bool laterDestroyed = false;
    const RoutineHandle later = routines.Start(bystander, Forever(&laterSteps, &laterDestroyed));
    routines.Stop(byHandle);
    EXPECT_TRUE(routines.IsRunning(later));

    // Without an owner it ends what is still running, whoever owns it, and does so at once.
    routines.StopAll();
    EXPECT_TRUE(destroyed[3] && laterDestroyed);
}

TEST(RoutinesTest, ARoutineStoppedInsideItsOwnStepFinishesTheStepAndNeverResumes) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    SelfStop state{.routines = &routines, .owner = &owner};
    state.self = routines.Start(owner, StopsItself(&state));
    // The first frame runs the second step and starts the successor, the second ends the
    // successor, and the third would show a late resume.
    runner.Frames(3);
    EXPECT_EQ(state.log, (std::vector<std::string>{"first step", "rest of the step still runs", "successor begins",
                                                   "successor ends"}));
    EXPECT_FALSE(routines.IsRunning(state.self));
}

TEST(RoutinesTest, ARoutineStoppedFromAnotherRoutinesStepNeverResumes) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    int steps = 0;
    bool destroyed = false;
    RoutineHandle victim;
    // The stopper comes first, so the victim is stopped within the tick that would resume it.
    routines.Start(owner, StopsOther(&routines, &victim));
    victim = routines.Start(owner, Forever(&steps, &destroyed));
    runner.Frames(3);
    // Its first resume was due in the same tick, so a count of 1 would mean that the scheduler
    // resumed a routine already stopped.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(destroyed);
}

TEST(RoutinesTest, StoppingAParentStopsTheChildItAwaits) {
    HeadlessRunner runner;
    Routines& routines = runner.GetScene().GetRoutines();
    const GameObject& owner = runner.GetScene().CreateObject("owner");
    std::vector<std::string> log{};
    const RoutineHandle outer = routines.Start(owner, Outer(&routines, &owner, &log));
    runner.Frames(1);
    routines.Stop(outer);
    // Longer than the six frames the child would have needed.
    runner.Frames(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child ends"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer after child"), 0);
}

TEST(RoutinesTest, TimedCallsRunOnGameTimeAndCanBeCancelledFromInsideTheCall) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Routines& routines = scene.GetRoutines();
    GameObject& hud = scene.CreateObject("hud");
    std::vector<std::uint64_t> ticks;
    int yearTime = 3;
    RoutineHandle countdown;
    countdown = routines.InvokeRepeating(
        hud,
        [&] {
            ticks.push_back(scene.GetTime().FrameCount());
            if (--yearTime <= 0) {
                routines.Stop(countdown);
            }
        },
        0, 1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{0})) << "the first call comes at once";

    std::vector<std::uint64_t> hides;
    routines.Invoke(
        hud, [&] { hides.push_back(scene.GetTime().FrameCount()); }, 0.6f);
    const RoutineHandle cancelled = routines.Invoke(
        hud, [&] { hides.push_back(0); }, 0.6f);
    routines.Stop(cancelled);

    runner.Frames(30);
    runner.SetTimeScale(0);
    runner.Frames(100);
    runner.SetTimeScale(1);
    runner.Frames(200);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{0, 160, 220}));
    EXPECT_EQ(hides, (std::vector<std::uint64_t>{136}));
}

TEST(RoutinesTest, ARepeatingCallKeepsItsBeatWhenFramesDoNotDivideTheInterval) {
    Scene scene(std::make_unique<SimulatedClock>());
    auto& clock = static_cast<SimulatedClock&>(scene.GetClock());
    int calls = 0;
    scene.GetRoutines().InvokeRepeating(
        scene.CreateObject("hud"), [&] { ++calls; }, 0, 1);
    // 0.3 s frames: a wait counted from each late resume would make a call every 1.2 s.
    for (int frame = 0; frame < 100; ++frame) {
        clock.Advance(0.3);
        scene.RunFrame();
    }
    EXPECT_EQ(calls, 31);
}

} // namespace
} // namespace engine
