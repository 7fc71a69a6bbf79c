#pragma once

#include "platform/Clock.h"
#include "platform/Math.h"
#include "platform/Scene.h"

#include <memory>

namespace engine {

/// Drives a scene without a window: a simulated clock advanced by a fixed 1/60 s per frame, and the
/// pointers fed in world or screen coordinates. Tests and the headless script driver play the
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
    void PressScreen(Vec2 screen, PointerId pointer = PointerId::Primary) {
        Point(PointerPhase::Press, screen, pointer);
    }
    void MoveScreen(Vec2 screen, PointerId pointer = PointerId::Primary) { Point(PointerPhase::Move, screen, pointer); }
    void ReleaseScreen(PointerId pointer = PointerId::Primary) { Point(PointerPhase::Release, Last(pointer), pointer); }
    void PressWorld(Vec2 world, PointerId pointer = PointerId::Primary) { PressScreen(ToScreen(world), pointer); }
    void MoveWorld(Vec2 world, PointerId pointer = PointerId::Primary) { MoveScreen(ToScreen(world), pointer); }
    void Release(PointerId pointer = PointerId::Primary) { ReleaseScreen(pointer); }
    void WheelScreen(Vec2 screen, float notches) { _scene->GetInput().QueueWheel(screen, notches); }

private:
    Vec2 ToScreen(Vec2 world) { return _scene->GetCamera().WorldToScreen(Vec3(world)); }
    Vec2& Last(PointerId pointer) { return pointer == PointerId::Primary ? _pointer : _secondary; }
    void Point(PointerPhase phase, Vec2 screen, PointerId pointer) {
        _scene->GetInput().Queue(phase, screen, pointer);
        Last(pointer) = screen;
    }

    SimulatedClock* _clock;
    std::unique_ptr<Scene> _scene;
    Vec2 _pointer{};
    Vec2 _secondary{};
};

} // namespace engine
