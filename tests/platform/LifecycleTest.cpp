#include "platform/CallbackList.h"
#include "platform/HeadlessRunner.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Writes "<object> <hook>" for every lifecycle hook, with the value of a field the caller sets after
// AddComponent on Start, to show which hooks see it.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    int setByCaller = 0;

    // Needs the log to be set, which Awake does before its own first line.
    void Say(const std::string& hook) const { log->push_back(gameObject().name + " " + hook); }
    void Awake() override {
        // Awake runs inside AddComponent, before the caller could hand over the log.
        log = pendingLog;
        Say("Awake");
    }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start " + std::to_string(setByCaller)); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

    // Carries the log into Awake. It is shared by all recorders, so it has to be set right before
    // each AddComponent, as AddRecorder does.
    static inline std::vector<std::string>* pendingLog = nullptr;
};

Recorder& AddRecorder(GameObject& object, std::vector<std::string>& log) {
    Recorder::pendingLog = &log;
    Recorder& recorder = object.AddComponent<Recorder>();
    // Set after AddComponent has returned, so Awake and OnEnable still see 0, while Start, which
    // waits for a frame, sees 7.
    recorder.setByCaller = 7;
    return recorder;
}

std::vector<std::string> Take(std::vector<std::string>& log) {
    return std::exchange(log, {});
}

TEST(LifecycleTest, ParentAndChildDeactivatedAndReactivatedInOneFrameSeeEveryHookInOrder) {
    // Outlives the scene: its components still write here as they end.
    std::vector<std::string> log;
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    AddRecorder(parent, log);
    AddRecorder(child, log);
    EXPECT_EQ(Take(log),
              (std::vector<std::string>{"parent Awake", "parent OnEnable", "child Awake", "child OnEnable"}));

    runner.Frames(1);
    EXPECT_EQ(Take(log),
              (std::vector<std::string>{"parent Start 7", "child Start 7", "parent Update", "child Update"}));

    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(log),
              (std::vector<std::string>{"parent OnDisable", "child OnDisable", "parent OnEnable", "child OnEnable"}));
    runner.Frames(1);
    EXPECT_EQ(Take(log), (std::vector<std::string>{"parent Update", "child Update"})) << "Start runs once";

    // A child hidden by itself stays hidden, and silent, while its parent comes and goes.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(log), (std::vector<std::string>{"child OnDisable", "parent OnDisable", "parent OnEnable"}));

    child.SetActive(true);
    scene.Destroy(parent);
    EXPECT_EQ(Take(log), (std::vector<std::string>{"child OnEnable"}));
    runner.Frames(1);
    std::erase_if(log, [](const std::string& line) { return line.ends_with("Update"); });
    EXPECT_EQ(Take(log),
              (std::vector<std::string>{"child OnDisable", "child OnDestroy", "parent OnDisable", "parent OnDestroy"}))
        << "children end first";
}

TEST(LifecycleTest, StartWaitsForTheFirstEnableAndDisablingBeforeItPutsItOff) {
    // Outlives the scene: its components still write here as they end.
    std::vector<std::string> log;
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    AddRecorder(hidden, log);
    GameObject& switchedOff = scene.CreateObject("switched");
    Recorder& recorder = AddRecorder(switchedOff, log);
    recorder.SetEnabled(false);
    EXPECT_EQ(Take(log),
              (std::vector<std::string>{"hidden Awake", "switched Awake", "switched OnEnable", "switched OnDisable"}));
    runner.Frames(3);
    EXPECT_TRUE(log.empty());

    recorder.SetEnabled(true);
    hidden.SetActive(true);
    runner.Frames(1);
    EXPECT_EQ(Take(log), (std::vector<std::string>{"switched OnEnable", "hidden OnEnable", "switched Start 7",
                                                   "hidden Start 7", "hidden Update", "switched Update"}))
        << "started in the order they were enabled, updated in the order they were added";
}

TEST(LifecycleTest, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
    // Outlives the scene: its components still write here as they end.
    std::vector<std::string> log;
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& shelf = scene.CreateObject("shelf");
    shelf.SetActive(false);
    GameObject& card = scene.CreateObject("card");
    AddRecorder(card, log);
    Take(log);
    // Changing the parent changes whether the card counts as active, and its hooks run at once,
    // with no frame needed.
    card.SetParent(&shelf);
    card.SetParent(nullptr);
    EXPECT_EQ(Take(log), (std::vector<std::string>{"card OnDisable", "card OnEnable"}));
}

// Runs until it is stopped from outside. The count goes up after each wait, so it tells how many
// frames resumed the routine; the counter must outlive it.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

TEST(LifecycleTest, RoutinesTimedCallsAndTweensOfAHiddenViewStopAndStayStopped) {
    // Outlives the scene: its components still write here as they end.
    std::vector<std::string> log;
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& view = scene.CreateObject("view");
    GameObject& banner = scene.CreateObject("banner", &view);
    Recorder& recorder = AddRecorder(banner, log);
    int byObject = 0;
    int byComponent = 0;
    int calls = 0;
    const RoutineHandle typing = scene.GetRoutines().Start(banner, CountFrames(&byObject));
    scene.GetRoutines().Start(recorder, CountFrames(&byComponent));
    scene.GetRoutines().InvokeRepeating(
        recorder, [&] { ++calls; }, 0.1f, 0.1f);
    bool moved = false;
    scene.GetTweens().Play(MoveTo(banner, {5, 0, 0}, 0.5f)).OnComplete([&] { moved = true; });
    runner.Frames(3);
    EXPECT_EQ(byObject, 3);

    view.SetActive(false);
    EXPECT_FALSE(scene.GetRoutines().IsRunning(typing));
    runner.Frames(60);
    view.SetActive(true);
    runner.Frames(60);
    EXPECT_EQ(byObject, 3);
    EXPECT_EQ(byComponent, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(moved);
    EXPECT_LT(banner.GetPosition().x, 5);

    // Disabling the component alone stops what it owns, not what its object owns.
    scene.GetRoutines().Start(banner, CountFrames(&byObject));
    scene.GetRoutines().Start(recorder, CountFrames(&byComponent));
    recorder.SetEnabled(false);
    runner.Frames(2);
    EXPECT_EQ(byObject, 5);
    EXPECT_EQ(byComponent, 3);
}

TEST(LifecycleTest, NothingStartsOnAnInactiveOwner) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& view = scene.CreateObject("view");
    GameObject& label = scene.CreateObject("label", &view);
    view.SetActive(false);
    int frames = 0;
    int calls = 0;
    EXPECT_FALSE(scene.GetRoutines().Start(label, CountFrames(&frames)));
    EXPECT_FALSE(scene.GetRoutines().Invoke(
        label, [&] { ++calls; }, 0));
    EXPECT_FALSE(scene.GetTweens().Play(MoveTo(label, {1, 0, 0}, 0.1f)).IsActive());
    view.SetActive(true);
    runner.Frames(10);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(label.GetPosition().x, 0);
}

// Has no hooks of its own; it serves as a component whose end can be listened for.
struct Plain : Component {};

// Its callback uses this, so it may not run once the component is gone. Keeping the connection as
// a member ties the two together: destroying the component disconnects it.
struct Listener : Component {
    int* stages = nullptr;
    ScopedConnection connection;
    void Awake() override {
        connection = gameObject().scene().AddInputStage([this] { ++*stages; });
    }
};

TEST(LifecycleTest, AScopedConnectionEndsWithItsOwner) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    int stages = 0;
    GameObject& owner = scene.CreateObject("owner");
    // The counter is handed over after Awake has already connected the stage, which works because
    // the stage first runs in a frame.
    owner.AddComponent<Listener>().stages = &stages;
    runner.Frames(2);
    EXPECT_EQ(stages, 2);
    scene.Destroy(owner);
    runner.Frames(3);
    EXPECT_EQ(stages, 3) << "it ran in the frame its owner was destroyed in, and never after";

    std::vector<Component*> ended;
    ScopedConnection listening = scene.AddDestroyListener([&](Component& component) { ended.push_back(&component); });
    GameObject& first = scene.CreateObject("first");
    Component& firstComponent = first.AddComponent<Plain>();
    scene.Destroy(first);
    runner.Frames(1);
    listening.Disconnect();
    scene.Destroy(scene.CreateObject("second").AddComponent<Plain>());
    runner.Frames(1);
    // The pointer is compared by address and not followed, since the component no longer exists.
    // The second component is missing because the listener was disconnected before it ended.
    EXPECT_EQ(ended, (std::vector<Component*>{&firstComponent}));
}

TEST(LifecycleTest, ACallbackMayDisconnectItselfAndOthersWhileTheListIsCalled) {
    CallbackList<int> list;
    std::vector<std::string> log;
    // Declared ahead of the first callback, which refers to both connections while it runs.
    ScopedConnection second;
    ScopedConnection added;
    ScopedConnection first = list.Connect([&](int n) {
        log.push_back("first " + std::to_string(n));
        second.Disconnect();
        first.Disconnect();
        added = list.Connect([&](int m) { log.push_back("added " + std::to_string(m)); });
    });
    second = list.Connect([&](int n) { log.push_back("second " + std::to_string(n)); });
    // In this call the first callback removes the second before its turn and then itself. The one
    // it adds waits for the next call, so the log gets "first 1" now and "added 2" later.
    list(1);
    list(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "added 2"}));

    // A connection that outlives its list is harmless.
    ScopedConnection outliving;
    {
        CallbackList<> shortLived;
        outliving = shortLived.Connect([] {});
    }
    // The list was destroyed at the end of the block above, so this disconnects from something
    // that no longer exists.
    outliving.Disconnect();
    EXPECT_FALSE(outliving.Connected());
}

TEST(LifecycleTest, ACallPostedFromAnotherThreadRunsOnceInTheNextFrameOnTheMainThread) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> posted = false;
    int calls = 0;
    std::uint64_t ranInFrame = 0;
    bool onMainThread = false;
    std::thread service([&] {
        // The posted call changes plain variables without a lock, which relies on it running on
        // the main thread.
        scene.Post([&] {
            ++calls;
            ranInFrame = scene.GetTime().FrameCount();
            onMainThread = std::this_thread::get_id() == mainThread;
        });
        posted = true;
    });
    // Waiting for the thread to end makes sure the call is queued before frames run, and that
    // calls is still 0 because nothing has run it, not because the thread was slow.
    service.join();
    ASSERT_TRUE(posted);
    EXPECT_EQ(calls, 0) << "nothing runs on the posting thread";
    const std::uint64_t frame = scene.GetTime().FrameCount();
    // Three frames show both that the call runs in the first of them and that it is not repeated
    // in the others.
    runner.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranInFrame, frame + 1);
    EXPECT_TRUE(onMainThread);
}

} // namespace
} // namespace engine
