#include "platform_sdl/PointerEvents.h"

#include <cmath>

namespace engine {

namespace {

constexpr SDL_TouchID kTouchScreen = 1;
constexpr SDL_FingerID kFirstFinger = 0;

SDL_Event MouseEvent(PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    const int x = static_cast<int>(std::lround(logical.x * metrics.points.x / metrics.logical.x));
    const int y = static_cast<int>(std::lround(logical.y * metrics.points.y / metrics.logical.y));
    SDL_Event event{};
    if (phase == PointerPhase::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    const bool press = phase == PointerPhase::Press;
    event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event TouchEvent(PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    SDL_Event event{};
    event.type = phase == PointerPhase::Press  ? SDL_FINGERDOWN
                 : phase == PointerPhase::Move ? SDL_FINGERMOTION
                                               : SDL_FINGERUP;
    event.tfinger.touchId = kTouchScreen;
    event.tfinger.fingerId = kFirstFinger;
    event.tfinger.x = logical.x / metrics.logical.x;
    event.tfinger.y = logical.y / metrics.logical.y;
    event.tfinger.pressure = phase == PointerPhase::Release ? 0.0f : 1.0f;
    return event;
}

} // namespace

SDL_Event MakePointerEvent(PointerDevice device, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    return device == PointerDevice::Mouse ? MouseEvent(phase, logical, metrics) : TouchEvent(phase, logical, metrics);
}

} // namespace engine
