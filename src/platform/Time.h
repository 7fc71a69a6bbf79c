#pragma once

#include <cstdint>

namespace engine {

/// The frame's times. Game time is real time scaled by `timeScale`; at 0 it stands still while the
/// unscaled and real times go on.
class Time {
public:
    float timeScale = 1;
    /// A frame after a long stall (a slow load, a debugger) counts as at most this long; the time the
    /// app spends in the background does not count at all (SkipTo).
    float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float fixedDeltaTime = 0.02f;

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Game seconds since start-up.
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    /// Real seconds since start-up, read from the clock at the start of the frame.
    double RealtimeSinceStartup() const { return _realtime; }
    std::uint64_t FrameCount() const { return _frameCount; }

    /// Starts a frame at clock time `now`.
    void BeginFrame(double now);
    /// The clock time up to `now` does not count: the next frame's delta starts from it. The game
    /// clock stands still while the app is in the background.
    void SkipTo(double now) { _lastClock = now; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _gameTime = 0;
    double _unscaledTime = 0;
    double _realtime = 0;
    double _lastClock = 0;
    std::uint64_t _frameCount = 0;
};

} // namespace engine
