#pragma once

#include "app/Script.h"
#include "platform/HeadlessRunner.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <filesystem>
#include <string>

namespace engine {
class Scene;
class UiInput;
} // namespace engine

namespace app {

/// What a script plays on: the running scene, one frame at a time, and its pictures.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::Scene& GetScene() = 0;
    virtual engine::UiInput* GetUi() = 0;
    /// Runs one frame; the simulated real clock always advances by `FrameSeconds()`.
    virtual void Frame() = 0;
    virtual double FrameSeconds() const { return engine::HeadlessRunner::kFrameSeconds; }
    /// Why the game cannot play on (a failed board check), or an empty text. Once set, frames no longer
    /// run and every later command fails with it.
    virtual std::string Fault() const { return {}; }
    /// Delivers a press, move or release at a logical screen position, as the driver's pointer device
    /// would; the next frame sees it.
    virtual void Point(engine::PointerPhase phase, engine::Vec2 screen) = 0;
    /// Delivers a press, move or release of the gesture that pans the view: the right mouse button, or
    /// two fingers side by side around the point by touch.
    virtual void Pan(engine::PointerPhase phase, engine::Vec2 screen) = 0;
    /// Delivers two fingers of the touch screen at once, whatever the pointer device.
    virtual void Pinch(engine::PointerPhase phase, engine::Vec2 first, engine::Vec2 second) = 0;
    /// Turns the mouse wheel with the mouse at a logical screen position.
    virtual void Wheel(engine::Vec2 screen, float notches) = 0;
    /// Delivers the event as the phone's system would; the next frame sees it.
    virtual void SendAppEvent(AppEvent event) = 0;
    /// Delivers text typed on the keyboard, as the system's text input would; the next frame sees it.
    virtual void Type(const std::string& text) = 0;
    /// Delivers presses of the keyboard's erase key, as the system would; the next frame sees them.
    virtual void Erase(int presses) = 0;
    virtual bool Screenshot(const std::filesystem::path& path) = 0;
};

/// Plays commands one at a time through the same pointer input and buttons a player uses. Each pointer
/// command is followed by one frame, so that the scene sees it. The pointer stays where the last
/// command left it.
class ScriptPlayer {
public:
    explicit ScriptPlayer(ScriptHost& host) : _host(host) {}

    /// Fails with the reason the command could not be played.
    engine::Result<void> Play(const ScriptAction& action);

private:
    ScriptHost& _host;
    engine::Vec2 _pointer{};
};

/// Plays the commands in order and stops at the first that fails, naming its line ("line N: reason").
engine::Result<void> RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host);

} // namespace app
