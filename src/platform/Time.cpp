/*
 * Turns one clock reading per frame into the scaled and unscaled deltas and their running totals.
 */
#include "platform/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double now) {
    const double elapsed = now - _lastClock;
    _lastClock = now;
    _realtime = now;
    // A clock that went back counts as 0, and a 2-second stall as maximumDeltaTime.
    _unscaledDeltaTime = static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(maximumDeltaTime)));
    _deltaTime = _unscaledDeltaTime * std::max(0.0f, timeScale);
    _unscaledTime += _unscaledDeltaTime;
    _gameTime += _deltaTime;
    ++_frameCount;
}

} // namespace engine
