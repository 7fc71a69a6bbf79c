#include "platform/widgets/UiInput.h"
#include "platform/HeadlessRunner.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

// What the table sees of the pointer, recorded in the game's update like the game's pointer handling.
struct TableProbe : Component {
    int presses = 0;
    int secondaryPresses = 0;
    float notches = 0;
    // Reads Input in the way game code does, so a press that the UI has taken is not counted here.
    void Update() override {
        const Input& input = gameObject().scene().GetInput();
        presses += input.GetPointerDown() ? 1 : 0;
        secondaryPresses += input.GetSecondaryDown() ? 1 : 0;
        notches += input.GetWheelNotches();
    }
};

// The members are built in the order they are declared: the runner comes first because the scene
// reference, and all objects made from it, depend on it.
struct UiFixture : ::testing::Test {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    UiInput& ui = scene.CreateObject("ui").AddComponent<UiInput>();
    TableProbe& table = scene.CreateObject("table").AddComponent<TableProbe>();
    GameObject& canvas = MakeCanvas();

    GameObject& MakeCanvas() {
        GameObject& object = scene.CreateObject("HUD");
        object.AddComponent<Canvas>();
        return object;
    }
    GameObject& Widget(std::string name, GameObject& parent, RectLayout layout) {
        GameObject& object = scene.CreateObject(std::move(name), &parent);
        object.AddComponent<RectTransform>(layout);
        return object;
    }
    Button& MakeButton(std::string name, GameObject& parent, RectLayout layout, int& clicks) {
        GameObject& object = Widget(std::move(name), parent, layout);
        // The Image gives the button an area that presses can hit.
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // Captures the caller's counter by reference, so the counter must stay alive and in place
        // as long as the button can be clicked.
        button.onClick = [&clicks] { ++clicks; };
        return button;
    }
    void Tap(Vec2 at) {
        runner.PressScreen(at);
        // Press and release need a frame each, so that the UI sees the button go down before it
        // comes up.
        runner.Frames(1);
        runner.ReleaseScreen();
        runner.Frames(1);
    }
};

TEST_F(UiFixture, APressOnAButtonClicksItAndNeverReachesTheTable) {
    int clicks = 0;
    Button& button = MakeButton("getBtn", canvas, RectLayout::TopLeft({100, 100}, {200, 80}), clicks);
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(table.presses, 0);

    Tap({1000, 600}); // on the table
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(table.presses, 1);

    // Pressed on the button but released elsewhere: no click, and the press is still the UI's.
    runner.PressScreen({150, 120});
    runner.Frames(1);
    // The button covers x 100 to 300 and y 100 to 180, so the press at (150, 120) is on it. It
    // stays pressed until the release, which comes outside.
    EXPECT_TRUE(button.IsPressed());
    runner.MoveScreen({1000, 600});
    runner.ReleaseScreen();
    runner.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(table.presses, 1);

    // A button that is not interactable does nothing but still keeps the press from the table.
    button.interactable = false;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(table.presses, 1);
}

TEST_F(UiFixture, AHiddenViewNeitherBlocksNorClicksAndABlockingPanelTakesPresses) {
    int under = 0;
    int over = 0;
    MakeButton("under", canvas, RectLayout::TopLeft({0, 0}, {400, 400}), under);
    GameObject& dialog = Widget("dialog", canvas, RectLayout::Stretch());
    // Half transparent, yet it still blocks: what counts is that the image lies over the lower
    // button, not how much shows through.
    dialog.AddComponent<Image>().color = {0, 0, 0, 128};
    MakeButton("ok", dialog, RectLayout::TopLeft({800, 500}, {100, 50}), over);

    Tap({100, 100}); // the dialog's backdrop covers the lower button
    EXPECT_EQ(under, 0);
    EXPECT_EQ(table.presses, 0);
    // "ok" belongs to the dialog and lies above its backdrop, so the backdrop does not cover it.
    EXPECT_TRUE(ui.ClickWidget("ok"));
    runner.Frames(1);
    EXPECT_EQ(over, 1);

    // Hiding the dialog takes its children with it: "ok" can no longer be found, and the button
    // underneath gets presses again.
    dialog.SetActive(false);
    EXPECT_EQ(ui.FindWidget("ok"), nullptr);
    EXPECT_FALSE(ui.ClickWidget("ok"));
    Tap({100, 100});
    EXPECT_EQ(under, 1);
    Tap({1000, 800});
    EXPECT_EQ(table.presses, 1);
}

// Keeps the order of the nodes, so the comparisons below check the order as well as the names.
std::vector<std::string> Names(const std::vector<UiNode>& nodes) {
    std::vector<std::string> names;
    for (const UiNode& node : nodes) {
        names.push_back(node.object->name);
    }
    return names;
}

TEST_F(UiFixture, OnlyWidgetsAPressReachesArePressableAndAClickOnAnotherSaysWhyAndPressesNothing) {
    int free = 0;
    int peeking = 0;
    int off = 0;
    int ok = 0;
    MakeButton("free", canvas, RectLayout::TopLeft({0, 0}, {400, 200}), free);
    // Covers y 300 to 500, so its centre at y = 400 lies just above the panel's top edge at 420.
    MakeButton("peeking", canvas, RectLayout::TopLeft({0, 300}, {400, 200}), peeking);
    // A panel over the lower half of "peeking": a press at its centre still reaches it.
    Widget("panel", canvas, RectLayout::TopLeft({0, 420}, {400, 200})).AddComponent<Image>();
    MakeButton("off", canvas, RectLayout::TopLeft({600, 0}, {200, 100}), off).interactable = false;
    GameObject& dialog = Widget("dialog", canvas, RectLayout::Stretch());
    dialog.AddComponent<Image>().color = {0, 0, 0, 128};
    MakeButton("ok", dialog, RectLayout::TopLeft({800, 500}, {100, 50}), ok);
    dialog.SetActive(false);

    EXPECT_EQ(Names(ui.PressableWidgets()), (std::vector<std::string>{"free", "peeking"}));
    // The result tells a widget that is shown but not interactable from a name that no shown
    // widget has.
    EXPECT_EQ(ui.ClickWidget("off").outcome, WidgetClick::Outcome::SwitchedOff);
    EXPECT_EQ(ui.ClickWidget("missing").outcome, WidgetClick::Outcome::NotShown);

    dialog.SetActive(true);
    EXPECT_EQ(Names(ui.PressableWidgets()), (std::vector<std::string>{"ok"}));
    // Lists widgets that are covered or switched off too, but not the plain panel and backdrop.
    EXPECT_EQ(Names(ui.VisibleWidgets()), (std::vector<std::string>{"free", "peeking", "off", "ok"}))
        << "shown, though only one can be pressed";
    for (const char* covered : {"free", "peeking"}) {
        const WidgetClick click = ui.ClickWidget(covered);
        EXPECT_EQ(click.outcome, WidgetClick::Outcome::Covered) << covered;
        // The result names the object in the way, here the dialog itself and not one of its
        // children.
        EXPECT_EQ(click.cover, &dialog) << covered;
    }
    // A press queued by mistake would land in this frame, before the counters are read.
    runner.Frames(1);
    EXPECT_EQ(free + peeking + off + ok, 0) << "nothing was pressed";
    EXPECT_EQ(table.presses, 0);

    dialog.SetActive(false);
    for (const char* name : {"free", "peeking"}) {
        EXPECT_TRUE(ui.ClickWidget(name)) << name;
        runner.Frames(1);
    }
    EXPECT_EQ(free, 1);
    EXPECT_EQ(peeking, 1);
}

TEST_F(UiFixture, TheRightButtonAndTheWheelReachTheTableOnlyBesideTheWidgets) {
    int clicks = 0;
    MakeButton("peifangBtn", canvas, RectLayout::TopLeft({100, 100}, {200, 80}), clicks);
    GameObject& panel = Widget("panel", canvas, RectLayout::TopLeft({600, 100}, {400, 400}));
    panel.AddComponent<Image>().raycastTarget = false; // a HUD panel the table shows through
    // The points lie on the button, on the see-through panel and on the open table. The first is
    // kept by the button, so the table sees 2 of the 3 presses and 2 * 2 = 4 notches.
    for (const Vec2 at : {Vec2{150, 120}, Vec2{800, 300}, Vec2{1500, 800}}) {
        runner.PressScreen(at, PointerId::Secondary);
        runner.WheelScreen(at, 2);
        runner.Frames(1);
        runner.ReleaseScreen(PointerId::Secondary);
        runner.Frames(1);
    }
    EXPECT_EQ(table.secondaryPresses, 2) << "beside the button: through the see-through panel and on the open table";
    EXPECT_FLOAT_EQ(table.notches, 4);
    EXPECT_EQ(clicks, 0) << "the right button clicks nothing";
    EXPECT_EQ(table.presses, 0);
}

TEST_F(UiFixture, ATogglesClickFlipsItButSettingWithoutNotifyStaysQuiet) {
    GameObject& object = Widget("isShowText", canvas, RectLayout::TopLeft({10, 10}, {60, 60}));
    object.AddComponent<Image>();
    GameObject& mark = Widget("mark", object, RectLayout::Stretch());
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.checkmark = mark;
    std::vector<bool> seen;
    toggle.onValueChanged = [&](bool on) { seen.push_back(on); };
    // Sets the state and hides the checkmark without calling onValueChanged, so nothing is
    // recorded yet.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.ActiveSelf());

    ASSERT_EQ(ui.FindWidget("isShowText"), &toggle);
    ui.ClickWidget("isShowText");
    runner.Frames(1);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.ActiveSelf());
    toggle.SetIsOnWithoutNotify(false);
    // The toggle is already off, so this changes nothing and makes no call. Only the two clicks,
    // each turning it on, end up in the record.
    toggle.SetIsOn(false);
    ui.ClickWidget("isShowText");
    runner.Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(UiFixture, AScrollListClipsItsEntriesAndScrollsByDragWithoutClicking) {
    GameObject& list = Widget("list", canvas, RectLayout::TopLeft({100, 100}, {300, 200}));
    ScrollList& scroll = list.AddComponent<ScrollList>();
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) {
        // The entries give only their size; the list stacks them from the top, 50 px apart.
        MakeButton("entry" + std::to_string(i), list, {.sizeDelta = {300, 50}}, clicks[i]);
    }
    // Drawing lays the canvas out every frame; without a renderer the test does it.
    auto layOut = [&] { LayoutCanvas(*canvas.GetComponent<Canvas>(), scene.GetCamera()); };
    layOut();
    // Ten entries of 50 px make 500 px of content in a 200 px window, which leaves 300 px to
    // scroll.
    EXPECT_FLOAT_EQ(scroll.MaxScroll(), 300);
    EXPECT_EQ(ui.FindWidget("entry3"), list.Children()[3]->GetComponent<Button>());
    // Entry 3 covers y 250 to 300 and ends at the list's bottom edge; entry 4 would start right
    // there.
    EXPECT_EQ(ui.FindWidget("entry4"), nullptr) << "below the list's bottom edge";
    Tap({200, 320}); // below the list: the entry there is clipped away and the table gets the press
    EXPECT_EQ(clicks[4], 0);
    EXPECT_EQ(table.presses, 1);

    runner.PressScreen({200, 280});
    runner.Frames(1);
    // From y = 280 to 130 the finger moves up 150 px, and the list follows it pixel by pixel.
    runner.MoveScreen({200, 130});
    runner.Frames(1);
    // The finger rests before it lifts, so the list does not glide on.
    runner.Frames(5);
    runner.ReleaseScreen();
    runner.Frames(1);
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 150);
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), 0), 10) << "a drag is not a click";
    EXPECT_EQ(table.presses, 1);

    // At offset 150, entry 3 starts at 3 * 50 - 150 = 0 in the list, so it covers y 100 to 150 on
    // the screen.
    Tap({200, 110}); // entry 3 is now at the top
    EXPECT_EQ(clicks[3], 1);

    // Hiding entries closes the gaps, and the offset stays inside the shorter content.
    for (int i = 2; i < 10; ++i) {
        // The two entries left are 100 px high and fit the 200 px window, so the greatest offset
        // is 0 and the old 150 must be pulled back by the next layout.
        list.Children()[i]->SetActive(false);
    }
    layOut();
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 0);
}

struct ScrollFixture : UiFixture {
    GameObject& list = Widget("list", canvas, RectLayout::TopLeft({100, 100}, {300, 200}));
    ScrollList& scroll = list.AddComponent<ScrollList>();
    // Sized once before any button is made: the buttons hold references to its elements, which
    // would dangle if the vector grew.
    std::vector<int> clicks = std::vector<int>(40, 0);

    ScrollFixture() {
        // Forty entries of 50 px are 2000 px of content, so the list can scroll by 1800 px, enough
        // for a glide to run out by itself.
        for (int i = 0; i < 40; ++i) {
            MakeButton("entry" + std::to_string(i), list, {.sizeDelta = {300, 50}}, clicks[i]);
        }
        runner.Frames(1);
        LayOut();
    }
    // Drawing lays the canvas out every frame; without a renderer the test does it.
    void LayOut() { LayoutCanvas(*canvas.GetComponent<Canvas>(), scene.GetCamera()); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Lays out after every frame, so that the next frame's input meets the entries where
            // the last one left them.
            runner.Frames(1);
            LayOut();
        }
    }
    /// A stroke up the list, `step` pixels a frame, lifted while still moving.
    void Flick(float step) {
        runner.PressScreen({200, 280});
        Run(1);
        for (int i = 1; i <= 4; ++i) {
            // Four steps make 4 * step pixels: 80 for Flick(20), and 240 for Flick(60), which ends
            // at y = 40, above the list.
            runner.MoveScreen({200, 280 - step * static_cast<float>(i)});
            Run(1);
        }
        runner.ReleaseScreen();
        // The release is handled in this frame, so the caller already sees the glide's first
        // movement.
        Run(1);
    }
};

TEST_F(ScrollFixture, AListLetGoWhileMovingGlidesOnSlowsAndStopsWithoutClickingEvenWhileTheGameStandsStill) {
    // With game time stopped, a glide can only move if it runs on unscaled time.
    runner.SetTimeScale(0);
    Flick(20);
    const float released = scroll.ScrollOffset();
    EXPECT_GE(released, 80) << "four strokes of 20 px, and the glide's first frame";
    EXPECT_GT(scroll.Velocity(), 0);
    Run(30);
    const float gliding = scroll.ScrollOffset();
    EXPECT_GT(gliding, released + 100) << "the list glides on after the finger lifted";
    Run(120);
    // Compared with exactly 0, so the list has to end the glide itself and not let the speed
    // shrink forever.
    EXPECT_EQ(scroll.Velocity(), 0);
    // 20 px a frame is 1200 px/s: it glides about 1200 / 6 = 200 px in all.
    EXPECT_NEAR(scroll.ScrollOffset(), 80 + 200, 25);
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), 0), 40);

    // A fast flick near the end stops at the end of the content, and a press stops a glide where it is.
    scroll.SetScrollOffset(scroll.MaxScroll() - 300);
    Flick(60);
    Run(240);
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), scroll.MaxScroll());
    scroll.SetScrollOffset(0);
    Flick(20);
    // The list is still gliding when this press lands. The finger then does not move, so the
    // offset has to stay the same for the next 30 frames.
    runner.PressScreen({200, 200});
    Run(1);
    const float held = scroll.ScrollOffset();
    Run(30);
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), held);
    EXPECT_EQ(scroll.Velocity(), 0);
}

TEST_F(ScrollFixture, TheWheelScrollsTheListUnderThePointerAStepANotch) {
    scene.GetInput().QueueWheel({200, 200}, -2); // toward the user: further down the list
    // The wheel's movement is spread over frames, so the test waits for it to settle and allows 20
    // px of difference.
    Run(180);
    EXPECT_NEAR(scroll.ScrollOffset(), 2 * ui.wheelStep, 20);
    scene.GetInput().QueueWheel({200, 200}, 1);
    Run(180);
    EXPECT_NEAR(scroll.ScrollOffset(), ui.wheelStep, 20);
    // Ten notches up are far more than the one step the list is scrolled by, so the offset has to
    // stop at 0.
    scene.GetInput().QueueWheel({200, 200}, 10);
    Run(180);
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 0) << "never above the first entry";
    // The list ends at x = 400, so x = 600 is beside it.
    scene.GetInput().QueueWheel({600, 200}, -3);
    Run(60);
    EXPECT_FLOAT_EQ(scroll.ScrollOffset(), 0) << "a wheel beside the list leaves it alone";
    EXPECT_EQ(table.presses, 0);
}

TEST(RectLayoutTest, AnchorsPivotAndSizePlaceAWidgetInItsParent) {
    const Rect parent{100, 50, 400, 200};
    EXPECT_EQ(RectLayout::Stretch().Resolve(parent), parent);
    EXPECT_EQ(RectLayout::TopLeft({10, 20}, {30, 40}).Resolve(parent), (Rect{110, 70, 30, 40}));
    EXPECT_EQ((RectLayout{.sizeDelta = {100, 20}}).Resolve(parent), (Rect{250, 140, 100, 20}));
    // Pinned to the bottom-right corner with a margin.
    const RectLayout corner{.anchorMin = {1, 1},
                            .anchorMax = {1, 1},
                            .pivot = {1, 1},
                            .anchoredPosition = {-10, -10},
                            .sizeDelta = {50, 50}};
    EXPECT_EQ(corner.Resolve(parent), (Rect{440, 190, 50, 50}));
    // Stretched across the top with insets.
    const RectLayout bar{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {-20, 30}};
    EXPECT_EQ(bar.Resolve(parent), (Rect{110, 50, 380, 30}));
}

TEST(LayoutTest, AScaledPanelScalesAboutItsPivotAndAWorldCanvasFollowsItsObject) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& hud = scene.CreateObject("HUD");
    Canvas& screen = hud.AddComponent<Canvas>();
    GameObject& tip = scene.CreateObject("tip", &hud);
    tip.AddComponent<RectTransform>(RectLayout{.sizeDelta = {400, 100}});
    // Halves the 400 x 100 tip to 200 x 50 around its centre at (960, 540), so its corner is at
    // (860, 515).
    tip.SetLocalScale({0.5f, 0.5f, 1});
    scene.CreateObject("text", &tip);
    const std::vector<UiNode> nodes = LayoutCanvas(screen, scene.GetCamera());
    // The canvas itself is node 0, and a parent comes before its child.
    ASSERT_EQ(nodes.size(), 3u);
    ExpectNear(nodes[1].rect, {860, 515, 200, 50});
    EXPECT_EQ(nodes[2].rect, nodes[1].rect) << "a child without layout fills its parent";

    GameObject& card = scene.CreateObject("card");
    // World y points up and screen y down, so the card is 100 px right of the middle and 100 px
    // below it: (960 + 100, 540 + 100).
    card.SetPosition({1, -1, 0});
    Canvas& face = card.AddComponent<Canvas>();
    face.space = CanvasSpace::World;
    const std::vector<UiNode> faceNodes = LayoutCanvas(face, scene.GetCamera());
    // 100 screen pixels per unit at the default camera: a 1.1 x 1.3 card centred at (1060, 640).
    ExpectNear(faceNodes[0].rect, {1005, 575, 110, 130});
}

} // namespace
} // namespace engine
