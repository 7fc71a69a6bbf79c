#include "platform/Scene.h"
#include "platform/HeadlessRunner.h"
#include "platform/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct DestroyLog : Component {
    std::vector<std::string>* log = nullptr;
    // Reads the object's name, so the object must still be intact when its components hear of
    // their end. `log` has to be set before that.
    void OnDestroy() override { log->push_back(gameObject().name); }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// A manager that registers itself the way the game's managers do.
struct Manager : Component, Singleton<Manager> {
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }
};

TEST(SceneTest, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    std::vector<std::string> log;
    GameObject& card = scene.CreateObject("card");
    GameObject& child = scene.CreateObject("child", &card);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    for (GameObject* object : {&card, &child, &grandchild}) {
        object->AddComponent<DestroyLog>().log = &log;
    }
    Ref<GameObject> cardRef = card;
    Ref<GameObject> grandchildRef = grandchild;
    card.tag = "normal";

    scene.Destroy(card);
    // Still readable in the frame it was destroyed in.
    ASSERT_TRUE(cardRef);
    EXPECT_EQ(cardRef->tag, "normal");
    // The mark is set at once, though the object lives on until the frame ends.
    EXPECT_TRUE(cardRef->IsDestroying());

    runner.Frames(1);
    EXPECT_FALSE(cardRef);
    EXPECT_FALSE(grandchildRef);
    // Children go before their parents, so OnDestroy can still rely on what stands above.
    EXPECT_EQ(log, (std::vector<std::string>{"grandchild", "child", "card"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneTest, AReusedSlotDoesNotReviveAnOldReference) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& firstObject = scene.CreateObject("first");
    const auto slot = firstObject.SlotIndex();
    Ref<GameObject> first = firstObject;
    scene.Destroy(firstObject);
    runner.Frames(1);
    GameObject& second = scene.CreateObject("second");
    // Without a reused slot the check after it would prove nothing, hence the assertion. It shows
    // that a reference cannot go by the slot's number alone.
    ASSERT_EQ(second.SlotIndex(), slot);
    EXPECT_FALSE(first);
    EXPECT_EQ(Ref<GameObject>(second)->name, "second");
}

TEST(SceneTest, DestroyingAComponentLeavesItsObject) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& object = scene.CreateObject("object");
    Counter& counter = object.AddComponent<Counter>();
    Ref<Counter> counterRef = counter;
    runner.Frames(2);
    EXPECT_EQ(counter.updates, 2);
    scene.Destroy(counter);
    // The object stops listing the component at once, while a reference to it stays good until the
    // end of the frame.
    EXPECT_EQ(object.GetComponent<Counter>(), nullptr);
    runner.Frames(1);
    EXPECT_FALSE(counterRef);
    EXPECT_TRUE(Ref<GameObject>(object));
}

TEST(SceneTest, InactiveObjectsAndTheirChildrenAreNotUpdated) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    Counter& counter = child.AddComponent<Counter>();
    // The child's own flag is untouched; it is left out because of its parent.
    parent.SetActive(false);
    runner.Frames(3);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    runner.Frames(1);
    EXPECT_EQ(counter.updates, 1);
}

// Each kind writes its own letter, so the log shows who ran and in which order.
struct Lettered : Component {
    std::string* log = nullptr;
    char letter = '?';
};

/// The usual four in a row: a switcher, the early and the late switched one, and a second switcher.
void LetterInOrder(std::string& log, Lettered& first, Lettered& early, Lettered& late, Lettered& last) {
    for (auto [component, letter] :
         {std::pair<Lettered*, char>{&first, 'x'}, {&early, 'b'}, {&late, 'd'}, {&last, 'y'}}) {
        component->log = &log;
        component->letter = letter;
    }
}
struct Updated : Lettered {
    void Update() override { *log += letter; }
};
struct UpdatedByItsBase : Updated {};
struct FixedUpdated : Lettered {
    void FixedUpdate() override { *log += static_cast<char>(letter - 'a' + 'A'); }
};
struct Idle : Lettered {};

TEST(SceneTest, UpdatesAndFixedUpdatesReachExactlyTheComponentsWithThemInTheOrderTheyWereAdded) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    std::string log;
    const auto add = [&]<class T>(T& component, char letter) {
        component.log = &log;
        component.letter = letter;
        return Ref<T>(component);
    };
    GameObject& object = scene.CreateObject("object");
    add(object.AddComponent<Updated>(), 'a');
    add(object.AddComponent<Idle>(), 'x');
    add(object.AddComponent<FixedUpdated>(), 'b');
    Ref<UpdatedByItsBase> inherited = add(object.AddComponent<UpdatedByItsBase>(), 'c');
    add(object.AddComponent<FixedUpdated>(), 'd');
    runner.Frames(1); // a 1/60 s frame holds no fixed step yet
    runner.Frames(1);
    // The first frame gives "ac"; the second gives "ac" again and then "BD" from the first fixed
    // step.
    EXPECT_EQ(log, "acacBD");

    log.clear();
    scene.Destroy(*inherited);
    runner.Frames(1);
    add(object.AddComponent<Updated>(), 'e');
    runner.Frames(1);
    // One frame gives "aBD" without the destroyed component, the next "aeBD" with the new one
    // after the older update.
    EXPECT_EQ(log, "aBDaeBD") << "one destroyed is not called again, not even in its last frame; a new one comes last";
}

/// Writes its letter and resumes another component's fixed updates in its own.
struct Resumes : Lettered {
    Component* paused = nullptr;
    void FixedUpdate() override {
        *log += letter;
        // Takes effect within the running step: a component whose turn has passed waits for the
        // next step, one still to come runs in this one.
        paused->SetFixedUpdatePaused(false);
    }
};

TEST(SceneTest, APausedFixedUpdateIsPassedOverUntilResumedInTheStepIfItsTurnIsStillToCome) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    std::string log;
    GameObject& object = scene.CreateObject("object");
    // The order of adding is the order of running, so the first switcher acts before the early
    // component's turn and the last one after the late component's turn.
    auto& first = object.AddComponent<Resumes>();
    auto& early = object.AddComponent<FixedUpdated>();
    auto& late = object.AddComponent<FixedUpdated>();
    auto& last = object.AddComponent<Resumes>();
    LetterInOrder(log, first, early, late, last);
    first.paused = &early;
    last.paused = &late;
    // Two frames for a single step, as the first frame is too short to hold one.
    runner.Frames(2);
    ASSERT_EQ(log, "xBDy");

    log.clear();
    early.SetFixedUpdatePaused(true);
    late.SetFixedUpdatePaused(true);
    runner.Frames(1); // one step
    EXPECT_EQ(log, "xBy") << "resumed before its turn, the early one runs in the same step; the late one waits";
    log.clear();
    runner.Frames(1); // one step
    EXPECT_EQ(log, "xBDy");
}

/// Writes its letter and switches another component's updates back on in its own.
struct SwitchesOn : Lettered {
    Component* other = nullptr;
    // Chooses between the two ways of switching on; it has to match the way the test switched the
    // components off.
    bool byEnabling = false;
    void Update() override {
        *log += letter;
        if (byEnabling) {
            other->SetEnabled(true);
        } else {
            other->SetUpdatePaused(false);
        }
    }
};

TEST(SceneTest, AnUpdatePausedOrDisabledIsPassedOverUntilSwitchedOnInTheFrameIfItsTurnIsStillToCome) {
    for (const bool byEnabling : {false, true}) {
        SCOPED_TRACE(byEnabling ? "disabled" : "paused");
        HeadlessRunner runner;
        Scene& scene = runner.GetScene();
        std::string log;
        GameObject& object = scene.CreateObject("object");
        auto& first = object.AddComponent<SwitchesOn>();
        auto& early = object.AddComponent<Updated>();
        auto& late = object.AddComponent<Updated>();
        auto& last = object.AddComponent<SwitchesOn>();
        LetterInOrder(log, first, early, late, last);
        first.other = &early;
        last.other = &late;
        first.byEnabling = last.byEnabling = byEnabling;
        runner.Frames(1);
        ASSERT_EQ(log, "xbdy");

        log.clear();
        for (Component* component : {static_cast<Component*>(&early), static_cast<Component*>(&late)}) {
            if (byEnabling) {
                component->SetEnabled(false);
            } else {
                component->SetUpdatePaused(true);
            }
        }
        runner.Frames(1);
        EXPECT_EQ(log, "xby")
            << "switched on before its turn, the early one runs in the same frame; the late one waits";
        log.clear();
        runner.Frames(1);
        EXPECT_EQ(log, "xbdy");
    }
}

TEST(SceneTest, ReparentingKeepsOrResetsTheWorldPosition) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& table = scene.CreateObject("table");
    table.SetPosition({1, 2, 0});
    GameObject& anchor = scene.CreateObject("anchor", &table);
    anchor.SetLocalPosition({0, -0.25f, 0});
    GameObject& card = scene.CreateObject("card");
    card.SetPosition({5, 5, 0});

    // The card stays at (5, 5) under an anchor at (1, 1.75), so its local position becomes (4,
    // 3.25).
    card.SetParent(&anchor, KeepWorldPosition::Yes);
    EXPECT_EQ(card.GetPosition(), Vec3(5, 5, 0));
    card.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(card.GetPosition(), Vec3(1, 1.75f, 0));

    table.SetPosition({0, 0, 0});
    EXPECT_EQ(card.GetPosition(), Vec3(0, -0.25f, 0));

    card.SetParent(nullptr, KeepWorldPosition::No);
    // The card keeps its local position of zero, which now counts from the world's origin, so it
    // jumps there from (0, -0.25).
    EXPECT_EQ(card.GetPosition(), Vec3(0, 0, 0));
}

TEST(SceneTest, CachedWorldValuesFollowEveryChangeAboveThem) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& top = scene.CreateObject("top");
    GameObject& middle = scene.CreateObject("middle", &top);
    GameObject& bottom = scene.CreateObject("bottom", &middle);
    middle.SetLocalPosition({0, -1, 0});
    bottom.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(bottom.GetPosition(), Vec3(2, -1, 0)); // cached from here on

    top.SetPosition({10, 0, 0});
    // Reading after each change fills the cache again, so the next change has to make it stale
    // anew.
    EXPECT_EQ(bottom.GetPosition(), Vec3(12, -1, 0)) << "the top moved";
    middle.SetLocalScale({2, 2, 1});
    // The bottom's offset of 2 is doubled by its parent's scale: 10 + 4 = 14. The middle's own
    // offset of -1 is not, since a scale acts on what lies below.
    EXPECT_EQ(bottom.GetPosition(), Vec3(14, -1, 0)) << "the middle grew";
    EXPECT_EQ(bottom.GetLossyScale(), Vec3(2, 2, 1));
    top.SetLocalScale({0.5f, 0.5f, 1});
    // Halving the top moves the middle to (10, -0.5) and brings the joint scale back to 1, so the
    // bottom stands 2 to the right of it.
    EXPECT_EQ(bottom.GetPosition(), Vec3(12, -0.5f, 0)) << "the top shrank";
    EXPECT_EQ(bottom.GetLossyScale(), Vec3(1, 1, 1));

    GameObject& other = scene.CreateObject("other");
    other.SetPosition({-3, 3, 0});
    middle.SetParent(&other, KeepWorldPosition::No);
    EXPECT_EQ(bottom.GetPosition(), Vec3(-3 + 2 * 2, 3 - 1, 0)) << "the middle moved under another parent";
    bottom.SetPosition({0, 0, 0});
    EXPECT_EQ(bottom.GetPosition(), Vec3(0, 0, 0));
    // The middle is at (-3, 2) with a scale of 2, so the world distance of (3, -2) is halved into
    // local units.
    EXPECT_EQ(bottom.GetLocalPosition(), Vec3(1.5f, -1, 0));
}

TEST(SceneTest, ASecondSceneStartsWithItsInstancesCleared) {
    {
        HeadlessRunner runner;
        runner.GetScene().CreateObject("managers").AddComponent<Manager>();
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
    HeadlessRunner second;
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SceneTest, HeadlessFramesAdvanceTheSimulatedClockExactly) {
    HeadlessRunner runner;
    runner.Frames(60);
    EXPECT_NEAR(runner.GetScene().GetTime().RealtimeSinceStartup(), 1.0, 1e-9);
    runner.SetTimeScale(0);
    // Seconds counts real time, so it also comes to an end at time scale 0, and the real time
    // reaches 2 while the game time stays at 1.
    runner.Seconds(1);
    EXPECT_NEAR(runner.GetScene().GetTime().GameTime(), 1.0, 1e-4);
    EXPECT_NEAR(runner.GetScene().GetTime().RealtimeSinceStartup(), 2.0, 1e-9);
}

} // namespace
} // namespace engine
