#pragma once

#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/Scene.h"

#include <memory>

namespace engine {

/// Drives a scene without a window: a simulated clock advanced by a fixed 1/60 s per frame, and the
/// primary pointer fed in world or screen coordinates. Tests and the headless script driver play the
/// game through it, with the same input path a player's touches take.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// Whole frames of `frameSeconds` (1/60 s unless the clock is sped up) that last at least `seconds`.
    static int FramesIn(double seconds, double frameSeconds = kFrameSeconds);

    HeadlessRunner();
    explicit HeadlessRunner(std::unique_ptr<Scene> scene, SimulatedClock& clock);

    Scene& GetScene() { return *_scene; }

    void Frames(int count);
    /// Runs whole frames until at least `seconds` of real (unscaled) time have passed.
    void Seconds(double seconds);
    void SetTimeScale(float scale) { _scene->GetTime().timeScale = scale; }

    // Pointer events take effect in the next frame, as a player's do.
    void PressScreen(Vec2 screen) { _scene->GetInput().QueuePress(screen); _pointer = screen; }
    void MoveScreen(Vec2 screen) { _scene->GetInput().QueueMove(screen); _pointer = screen; }
    void ReleaseScreen() { _scene->GetInput().QueueRelease(_pointer); }
    void PressWorld(Vec2 world) { PressScreen(ToScreen(world)); }
    void MoveWorld(Vec2 world) { MoveScreen(ToScreen(world)); }
    void Release() { ReleaseScreen(); }

private:
    Vec2 ToScreen(Vec2 world) { return _scene->GetCamera().WorldToScreen(Vec3(world)); }

    SimulatedClock* _clock;
    std::unique_ptr<Scene> _scene;
    Vec2 _pointer{};
};

} // namespace engine
