#include "HeadlessSdl.h"

#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiInput.h"
#include "platform_sdl/AppEvents.h"
#include "platform_sdl/PointerEvents.h"

namespace engine {
namespace {

// SDL gives finger positions as fractions of the window, 0 to 1, not pixels. Touch id 1 stands for
// a real touch device, as opposed to SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Motion and button events use different members of the SDL_Event union, so the type decides which
// one is filled; for motion the button argument is ignored. Passing SDL_TOUCH_MOUSEID as which
// marks the copy SDL makes from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// Stands in for the game: counts press and release edges once per frame, so two presses within one
// frame would count as one. The position is taken only on a press and keeps the latest one.
struct Presses : Component {
    int down = 0;
    int up = 0;
    Vec2 at{};
    int secondaryDown = 0;
    int secondaryUp = 0;
    void Update() override {
        const Input& input = gameObject().scene().GetInput();
        down += input.GetPointerDown() ? 1 : 0;
        up += input.GetPointerUp() ? 1 : 0;
        if (input.GetPointerDown()) {
            at = input.PointerPosition();
        }
        secondaryDown += input.GetSecondaryDown() ? 1 : 0;
        secondaryUp += input.GetSecondaryUp() ? 1 : 0;
    }
};

class PointerTest : public HeadlessSdl {
protected:
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Presses& game = scene.CreateObject("table").AddComponent<Presses>();
    AppEvents events;

    PointerTest() { events.MarkLaidOut(*window, scene.GetInput()); }

    // The whole list is handled before a single frame runs, so its events share that frame. Put a
    // press and its release in separate calls when the game should see them one after the other.
    void Feed(std::initializer_list<SDL_Event> list) {
        for (const SDL_Event& event : list) {
            events.Handle(event, *window, scene.GetInput());
        }
        runner.Frames(1);
    }
};

TEST_F(PointerTest, ATouchIsOnePressWhateverSdlSynthesizesAndASecondFingerIsTheSecondaryPointer) {
    // A phone's 2400x1080 screen: the logical screen is 2400 wide, so the middle is (1200, 540).
    const Vec2 phone{2400, 1080};
    SDL_SetWindowSize(window->Window(), 2400, 1080);
    window->UpdateMetrics();
    ASSERT_EQ(window->Metrics().logical, phone);
    const Input& input = scene.GetInput();
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 1200, 540, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(game.down, 1);
    EXPECT_EQ(game.at, (Vec2{1200, 540}));
    // A second finger, a third, and the mouse while fingers are down.
    Feed({Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f),
          Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
    EXPECT_EQ(game.secondaryDown, 1);
    EXPECT_EQ(input.SecondaryPosition(), (Vec2{240, 108}));
    Feed({Finger(SDL_FINGERMOTION, 9, 0.8f, 0.8f), Finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f)});
    EXPECT_EQ(input.SecondaryPosition(), (Vec2{480, 108}));
    EXPECT_EQ(input.PointerPosition(), (Vec2{1200, 540})) << "the first finger did not move";
    Feed({Finger(SDL_FINGERUP, 8, 0.2f, 0.1f), Finger(SDL_FINGERUP, 9, 0.8f, 0.8f), Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_EQ(game.secondaryUp, 1);
    EXPECT_EQ(game.down, 1);
    EXPECT_EQ(game.up, 0);
    Feed({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), Finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
          Mouse(SDL_MOUSEBUTTONUP, 600, 540, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(game.up, 1);
    EXPECT_EQ(input.PointerPosition(), (Vec2{600, 540}));

    // The first finger lifting before the second: a finger that comes down then is neither pointer,
    // so a pinch's end never presses a card.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f)});
    Feed({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 3, 0.1f, 0.5f)});
    Feed({Finger(SDL_FINGERUP, 3, 0.1f, 0.5f), Finger(SDL_FINGERUP, 2, 0.6f, 0.5f)});
    EXPECT_EQ(game.down, 2);
    EXPECT_EQ(game.up, 2);
    EXPECT_EQ(game.secondaryDown, 2);
    EXPECT_EQ(game.secondaryUp, 2);

    // The mouse drives the same pointers, the right button the secondary one; touches SDL makes from
    // it are dropped.
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 240, 108), fromMouse});
    EXPECT_EQ(game.down, 3);
    EXPECT_EQ(game.at, (Vec2{240, 108}));
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 240, 108, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEMOTION, 300, 200)});
    EXPECT_EQ(game.secondaryDown, 3);
    EXPECT_EQ(input.SecondaryPosition(), (Vec2{300, 200}));
    EXPECT_EQ(input.PointerPosition(), (Vec2{300, 200})) << "both buttons held: both follow the mouse";
    Feed({Mouse(SDL_MOUSEBUTTONUP, 300, 200), Mouse(SDL_MOUSEMOTION, 500, 300)});
    EXPECT_EQ(input.SecondaryPosition(), (Vec2{500, 300}));
    EXPECT_EQ(input.PointerPosition(), (Vec2{300, 200}));
    Feed({Mouse(SDL_MOUSEBUTTONUP, 500, 300, 0, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(game.secondaryUp, 3);
    EXPECT_EQ(game.up, 3);
}

// A click that comes while the game is still starting would land by a layout of another size.
TEST(AppEventsTest, PointerEventsBeforeTheFirstLaidOutFrameWaitForIt) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Presses& game = scene.CreateObject("table").AddComponent<Presses>();
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.size = {1280, 720}, .mode = DisplayMode::Headless});
    ASSERT_NE(window, nullptr);
    AppEvents events;
    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), *window, scene.GetInput());
    runner.Frames(1);
    EXPECT_EQ(game.down, 0) << "held until the frame is laid out";
    events.MarkLaidOut(*window, scene.GetInput());
    runner.Frames(1);
    EXPECT_EQ(game.down, 1);
    events.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200), *window, scene.GetInput());
    runner.Frames(1);
    EXPECT_EQ(game.up, 1) << "and from then on handled at once";
}

TEST_F(PointerTest, TheMouseHoversWhereItRestsAndALiftedFingerLeavesNothingThere) {
    const Input& input = scene.GetInput();
    EXPECT_FALSE(input.PointerHovers()) << "no pointer seen yet";
    Feed({Mouse(SDL_MOUSEMOTION, 300, 200)});
    EXPECT_TRUE(input.PointerHovers());
    EXPECT_EQ(input.PointerPosition(), (Vec2{300, 200}));
    EXPECT_EQ(game.down, 0) << "a move with no button is no press";
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 300, 200)});
    EXPECT_FALSE(input.PointerHovers()) << "a held button does not hover";
    Feed({Mouse(SDL_MOUSEBUTTONUP, 310, 200)});
    EXPECT_TRUE(input.PointerHovers()) << "the released mouse rests where it is";

    Feed({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    EXPECT_FALSE(input.PointerHovers());
    Feed({Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID)});
    // One release from the mouse and one from the finger; the mouse copy of the touch adds none.
    EXPECT_EQ(game.up, 2);
    EXPECT_FALSE(input.PointerHovers()) << "the lifted finger";
    // Half of the fixture's 1920x1080 window, which this test leaves at its opening size.
    EXPECT_EQ(input.PointerPosition(), (Vec2{960, 540})) << "where it lifted, for the frame of the release";
    Feed({Mouse(SDL_MOUSEMOTION, 100, 100, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.PointerHovers()) << "SDL's mouse copy of a touch is no mouse";
    Feed({Mouse(SDL_MOUSEMOTION, 100, 100)});
    EXPECT_TRUE(input.PointerHovers());
}

TEST_F(PointerTest, ATouchOnAButtonClicksItAndTheTableNeverSeesIt) {
    // This object is created after the table, and still the table must not see a press that lands
    // on the button.
    scene.CreateObject("UI").AddComponent<UiInput>();
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& start = scene.CreateObject("gameStart", &hud);
    // The button spans x 860-1060 and y 490-590, so the middle of the window, (960, 540), is also
    // its centre.
    start.AddComponent<RectTransform>(RectLayout::TopLeft({860, 490}, {200, 100}));
    start.AddComponent<Image>();
    int clicks = 0;
    start.AddComponent<Button>().onClick = [&] { ++clicks; };

    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    // Lifted in a frame of its own, so the button sees press and release one after the other.
    Feed({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game.down + game.up, 0);
}

TEST_F(PointerTest, GoingToTheBackgroundTellsTheGameOnceAndEndsAHeldPress) {
    int background = 0;
    int foreground = 0;
    const engine::ScopedConnection hidden = events.enteredBackground.Connect([&] { ++background; });
    const engine::ScopedConnection shown = events.enteredForeground.Connect([&] { ++foreground; });
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    SDL_Event willHide{};
    willHide.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event didHide{};
    didHide.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0, SDL_BUTTON_RIGHT)});
    Feed({willHide, didHide, minimised});
    EXPECT_TRUE(events.InBackground());
    EXPECT_EQ(background, 1);
    EXPECT_EQ(game.up, 1) << "the press that was held when the app left is released";
    EXPECT_EQ(game.secondaryUp, 1) << "and so is the secondary one";

    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    Feed({back});
    EXPECT_TRUE(events.InBackground()) << "the window is still minimised";
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    Feed({restored});
    EXPECT_FALSE(events.InBackground());
    EXPECT_EQ(foreground, 1);
}

TEST(PointerEventsTest, TheDriversMouseAndTouchEventsArriveWhereTheyWereAimed) {
    // A high-DPI window: two logical pixels to a window point.
    const WindowMetrics metrics = WindowMetrics::For({1200, 540}, {2400, 1080});
    ASSERT_EQ(metrics.logical, (Vec2{2400, 1080}));
    const struct {
        PointerDevice device;
        Uint32 pressType;
        float tolerance; // the mouse reports whole points
    } devices[] = {{PointerDevice::Mouse, SDL_MOUSEBUTTONDOWN, 1.0f}, {PointerDevice::Touch, SDL_FINGERDOWN, 0.01f}};
    const std::pair<PointerPhase, Vec2> gesture[] = {{PointerPhase::Press, {600.7f, 300.2f}},
                                                     {PointerPhase::Move, {1999.1f, 1000.9f}},
                                                     {PointerPhase::Release, {5, 7}}};
    for (const auto& d : devices) {
        Input input;
        SdlPointer pointer;
        for (const auto& [phase, at] : gesture) {
            const SDL_Event event = MakePointerEvent(d.device, phase, at, metrics);
            if (phase == PointerPhase::Press) {
                EXPECT_EQ(event.type, d.pressType);
            }
            ASSERT_TRUE(pointer.Handle(event, metrics, input));
            input.BeginFrame();
            EXPECT_NEAR(input.PointerPosition().x, at.x, d.tolerance);
            EXPECT_NEAR(input.PointerPosition().y, at.y, d.tolerance);
            EXPECT_TRUE(input.GetPointer() || input.GetPointerUp());
        }
        EXPECT_TRUE(input.GetPointerUp()) << "the release ends the press";
    }

    // The right button and a second finger are the secondary pointer; the wheel turns where the mouse is.
    Input input;
    SdlPointer pointer;
    const Vec2 at{600.7f, 300.2f};
    pointer.Handle(MakeRightButtonEvent(PointerPhase::Press, at, metrics), metrics, input);
    pointer.Handle(MakeWheelEvent(-1.5f, at, metrics), metrics, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetSecondaryDown());
    EXPECT_NEAR(input.SecondaryPosition().x, at.x, 1.0f);
    EXPECT_NEAR(input.SecondaryPosition().y, at.y, 1.0f);
    EXPECT_FLOAT_EQ(input.GetWheelNotches(), -1.5f);
    EXPECT_NEAR(input.WheelPosition().x, at.x, 1.0f);
    pointer.Handle(MakeRightButtonEvent(PointerPhase::Release, at, metrics), metrics, input);
    pointer.Handle(MakeFingerEvent(0, PointerPhase::Press, at, metrics), metrics, input);
    pointer.Handle(MakeFingerEvent(1, PointerPhase::Press, {5, 7}, metrics), metrics, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetSecondaryUp() && input.GetPointerDown() && input.GetSecondaryDown());
    EXPECT_NEAR(input.SecondaryPosition().x, 5, 0.01f);
    EXPECT_NEAR(input.SecondaryPosition().y, 7, 0.01f);
}

} // namespace
} // namespace engine
