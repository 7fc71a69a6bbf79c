#include "app/ScriptRunner.h"

#include "app/StateDump.h"
#include "app/StopSignals.h"
#include "data/DataManager.h"
#include "platform/Concat.h"
#include "platform/HeadlessRunner.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UiInput.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {

namespace {

// With 8 steps the fraction goes 0.125, 0.25 and so on to exactly 1, so the last move is on the
// target before the release.
constexpr int kDragSteps = 8;

using Played = engine::Result<void>;

/// The name of the view an object belongs to: its highest ancestor below the canvas that holds it.
std::string ViewHolding(const engine::GameObject* object) {
    // Without a canvas above it, the climb ends at the root object.
    while (object->Parent() != nullptr && object->Parent()->GetComponent<engine::Canvas>() == nullptr) {
        object = object->Parent();
    }
    return object->name;
}

struct Player {
    ScriptHost& host;
    engine::Vec2& pointer;

    // Uses the camera as it is at the moment of the call, so the same world point can give another
    // screen point once the view has moved or zoomed.
    engine::Vec2 ToScreen(float x, float y) { return host.GetScene().GetCamera().WorldToScreen({x, y, 0}); }

    /// Fails when no finger or mouse could be at the screen point.
    Played OnScreen(engine::Vec2 at, float x, float y) {
        const engine::Vec2 screen = host.GetScene().GetCamera().ScreenSize();
        if (at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) {
            return {};
        }
        return engine::Failure(engine::Concat("the point ", x, ",", y, " lies off the screen (at ", at.x, ",", at.y,
                                              " of the ", screen.x, "x", screen.y,
                                              " screen as the view is now), where no finger can touch"));
    }
    Played OnScreen(float x, float y) { return OnScreen(ToScreen(x, y), x, y); }
    /// Fails on the first of the points that lies off the screen.
    Played OnScreen(std::initializer_list<std::pair<float, float>> points) {
        for (const auto& [x, y] : points) {
            TRY(OnScreen(x, y));
        }
        return {};
    }

    void Point(engine::PointerPhase phase) {
        host.Point(phase, pointer);
        host.Frame();
    }
    void Press(float x, float y) {
        pointer = ToScreen(x, y);
        Point(engine::PointerPhase::Press);
    }
    void Move(float x, float y) {
        pointer = ToScreen(x, y);
        Point(engine::PointerPhase::Move);
    }
    void Release() { Point(engine::PointerPhase::Release); }
    /// A press at `from`, eight moves over eight frames to `to`, a release there.
    template <class Deliver>
    void Stroke(engine::Vec2 from, engine::Vec2 to, Deliver deliver) {
        // `pointer` is not touched here, so after a pan or pinch a later "release" still happens
        // where the last pointer command was.
        deliver(engine::PointerPhase::Press, from);
        host.Frame();
        for (int i = 1; i <= kDragSteps; ++i) {
            const float t = static_cast<float>(i) / kDragSteps;
            deliver(engine::PointerPhase::Move, from + (to - from) * t);
            host.Frame();
        }
        deliver(engine::PointerPhase::Release, to);
        host.Frame();
    }
    void Frames(int count) {
        // A long wait ends early when the run is asked to stop.
        for (int i = 0; i < count && StopSignal() == 0; ++i) {
            host.Frame();
        }
    }

    Played operator()(const PressCommand& c) {
        TRY(OnScreen(c.x, c.y));
        Press(c.x, c.y);
        return {};
    }
    Played operator()(const MoveCommand& c) {
        TRY(OnScreen(c.x, c.y));
        Move(c.x, c.y);
        return {};
    }
    Played operator()(const ReleaseCommand&) {
        Release();
        return {};
    }
    Played operator()(const TapCommand& c) {
        TRY(OnScreen(c.x, c.y));
        Press(c.x, c.y);
        Release();
        return {};
    }
    Played operator()(const DragCommand& c) {
        // The screen is convex: a stroke between two points on it stays on it.
        TRY(OnScreen({{c.x1, c.y1}, {c.x2, c.y2}}));
        Press(c.x1, c.y1);
        for (int i = 1; i <= kDragSteps; ++i) {
            const float t = static_cast<float>(i) / kDragSteps;
            Move(c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
        }
        Release();
        return {};
    }
    Played operator()(const WheelCommand& c) {
        TRY(OnScreen(c.x, c.y));
        host.Wheel(ToScreen(c.x, c.y), c.notches);
        host.Frame();
        return {};
    }
    Played operator()(const PanCommand& c) {
        // Aimed with the view as it is when the gesture begins: the table moves under the pointer.
        const engine::Vec2 from = ToScreen(c.x1, c.y1);
        const engine::Vec2 to = ToScreen(c.x2, c.y2);
        TRY(OnScreen({{c.x1, c.y1}, {c.x2, c.y2}}));
        Stroke(from, to, [this](engine::PointerPhase phase, engine::Vec2 at) { host.Pan(phase, at); });
        return {};
    }
    Played operator()(const PinchCommand& c) {
        const engine::Vec2 centre = ToScreen(c.x, c.y);
        const float pixelsPerUnit = host.GetScene().GetCamera().PixelsPerUnit();
        const engine::Vec2 from{c.from * pixelsPerUnit / 2, 0};
        const engine::Vec2 to{c.to * pixelsPerUnit / 2, 0};
        const engine::Vec2 widest = c.from > c.to ? from : to;
        for (const engine::Vec2 finger : {centre - widest, centre + widest}) {
            const engine::Vec3 world = host.GetScene().GetCamera().ScreenToWorld(finger);
            TRY(OnScreen(finger, world.x, world.y));
        }
        // One finger each side of the centre; the stroke is the right finger's offset from it.
        Stroke(from, to, [this, centre](engine::PointerPhase phase, engine::Vec2 offset) {
            host.Pinch(phase, centre - offset, centre + offset);
        });
        return {};
    }
    Played operator()(const WaitCommand& c) {
        Frames(engine::HeadlessRunner::FramesIn(c.seconds, host.FrameSeconds()));
        return {};
    }
    Played operator()(const FramesCommand& c) {
        Frames(c.count);
        return {};
    }
    Played operator()(const ClickCommand& c) {
        engine::UiInput* ui = host.GetUi();
        const engine::WidgetClick click = ui != nullptr ? ui->ClickWidget(c.name) : engine::WidgetClick{};
        switch (click.outcome) {
        case engine::WidgetClick::Outcome::Queued:
            host.Frame();
            return {};
        case engine::WidgetClick::Outcome::NotShown:
            return engine::Failure("no visible button or toggle named '" + c.name + "'");
        case engine::WidgetClick::Outcome::SwitchedOff:
            return engine::Failure("the button or toggle '" + c.name + "' is shown but cannot be pressed now");
        case engine::WidgetClick::Outcome::Covered:
            return engine::Failure("the button or toggle '" + c.name + "' is covered by '" + ViewHolding(click.cover) +
                                   "', so a press there does not reach it");
        }
        return {};
    }
    Played operator()(const SaveCommand&) {
        if (DataManager::Instance() == nullptr || !DataManager::Instance()->userData) {
            return engine::Failure("there is no run to save");
        }
        if (const auto saved = DataManager::Instance()->SaveUserData(); !saved) {
            return engine::Failure("the save failed: " + saved.Error().Message());
        }
        return {};
    }
    Played operator()(const TypeCommand& c) {
        return AtFocusedField([&] { host.Type(c.text); });
    }
    Played operator()(const EraseCommand& c) {
        return AtFocusedField([&] { host.Erase(c.count); });
    }
    /// The keys reach the text field that has the focus; without one, a script has nothing to type into.
    template <class Keys>
    Played AtFocusedField(const Keys& keys) {
        if (!host.GetScene().GetInput().WantsText()) {
            return engine::Failure("no text field has the keyboard's focus: click one first");
        }
        keys();
        host.Frame();
        return {};
    }
    Played operator()(const AppCommand& c) {
        host.SendAppEvent(c.event);
        host.Frame();
        return {};
    }
    Played operator()(const ScreenshotCommand& c) {
        return host.Screenshot(c.path) ? Played() : engine::Failure("could not save the screenshot " + c.path.string());
    }
    Played operator()(const DumpCommand& c) {
        if (c.path == kStandardStream) {
            // One line, flushed at once: a program on the other end of a pipe is waiting for it.
            std::cout << DumpState(host.GetScene()) << std::endl;
            return std::cout ? Played() : engine::Failure("could not write the dump to standard output");
        }
        // Written aside and renamed into place: a program waiting for the file never reads half of it.
        const std::filesystem::path part = c.path.string() + ".part";
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << DumpState(host.GetScene()) << '\n';
        out.close();
        std::error_code error;
        if (out) {
            std::filesystem::rename(part, c.path, error);
        }
        if (!out || error) {
            std::filesystem::remove(part, error);
            return engine::Failure("could not write the dump " + c.path.string());
        }
        return {};
    }
};

} // namespace

engine::Result<void> ScriptPlayer::Play(const ScriptAction& action) {
    if (std::string fault = _host.Fault(); !fault.empty()) {
        return engine::Failure(std::move(fault));
    }
    TRY(std::visit(Player{_host, _pointer}, action));
    if (std::string fault = _host.Fault(); !fault.empty()) {
        return engine::Failure(std::move(fault));
    }
    return {};
}

engine::Result<void> RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host) {
    ScriptPlayer player(host);
    for (const ScriptCommand& command : commands) {
        if (StopSignal() != 0) {
            break;
        }
        if (const engine::Result<void> played = player.Play(command.action); !played) {
            return engine::Failure(played.Error().reason).AtRow(command.line);
        }
    }
    return {};
}

} // namespace app
