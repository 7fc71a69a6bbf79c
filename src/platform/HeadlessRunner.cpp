#include "platform/HeadlessRunner.h"

#include <cmath>

namespace engine {

namespace {

std::unique_ptr<Scene> MakeSimulatedScene(SimulatedClock*& clockOut) {
    auto clock = std::make_unique<SimulatedClock>();
    clockOut = clock.get();
    return std::make_unique<Scene>(std::move(clock));
}

} // namespace

// The clock pointer is declared before the scene, so it is nulled first and then filled in by the
// call that makes the scene.
HeadlessRunner::HeadlessRunner() : _clock(nullptr), _scene(MakeSimulatedScene(_clock)) {}

HeadlessRunner::HeadlessRunner(std::unique_ptr<Scene> scene, SimulatedClock& clock)
    : _clock(&clock), _scene(std::move(scene)) {}

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _clock->Advance(kFrameSeconds);
        _scene->RunFrame();
    }
}

int HeadlessRunner::FramesIn(double seconds, double frameSeconds) {
    // A tiny tolerance keeps 0.1 s from turning into seven frames through rounding.
    return static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
}

void HeadlessRunner::Seconds(double seconds) {
    Frames(FramesIn(seconds));
}

} // namespace engine
