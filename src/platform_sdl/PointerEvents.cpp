/*
 * Builds SDL events from logical positions and returns them without queueing them. Mouse and wheel
 * events go through ToPoints for whole window points, while finger events carry unrounded
 * fractions. Each event starts zeroed, so fields not set here, such as the timestamp and window
 * id, stay 0. Both conversions divide by metrics.logical, so neither of its sides may be zero.
 */
#include "platform_sdl/PointerEvents.h"

#include <cmath>

namespace engine {

namespace {

constexpr SDL_TouchID kTouchScreen = 1;
constexpr SDL_FingerID kFirstFinger = 0;

/// Window points are whole numbers.
SDL_Point ToPoints(Vec2 logical, const WindowMetrics& metrics) {
    // With 1280 logical units over 640 points, x = 333 gives 166.5, which lround takes to 167.
    return {static_cast<int>(std::lround(logical.x * metrics.points.x / metrics.logical.x)),
            static_cast<int>(std::lround(logical.y * metrics.points.y / metrics.logical.y))};
}

SDL_Event MouseEvent(Uint8 button, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    const SDL_Point at = ToPoints(logical, metrics);
    SDL_Event event{};
    if (phase == PointerPhase::Move) {
        event.type = SDL_MOUSEMOTION;
        // Motion carries a mask of held buttons rather than a button number, so a move made here
        // is a drag: the right button, number 3, becomes 4.
        event.motion.state = SDL_BUTTON(button);
        event.motion.x = at.x;
        event.motion.y = at.y;
        return event;
    }
    const bool press = phase == PointerPhase::Press;
    event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    return event;
}

} // namespace

SDL_Event MakeFingerEvent(SDL_FingerID finger, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    SDL_Event event{};
    // A phase that is neither press nor move lifts the finger.
    event.type = phase == PointerPhase::Press  ? SDL_FINGERDOWN
                 : phase == PointerPhase::Move ? SDL_FINGERMOTION
                                               : SDL_FINGERUP;
    event.tfinger.touchId = kTouchScreen;
    event.tfinger.fingerId = finger;
    // At 320 of 1280 this is 0.25. Positions outside the screen are not clamped and give values
    // below 0 or above 1.
    event.tfinger.x = logical.x / metrics.logical.x;
    event.tfinger.y = logical.y / metrics.logical.y;
    event.tfinger.pressure = phase == PointerPhase::Release ? 0.0f : 1.0f;
    return event;
}

SDL_Event MakePointerEvent(PointerDevice device, PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    // The same finger id serves all phases, so a press, its moves and its release read as one
    // touch.
    return device == PointerDevice::Mouse ? MouseEvent(SDL_BUTTON_LEFT, phase, logical, metrics)
                                          : MakeFingerEvent(kFirstFinger, phase, logical, metrics);
}

SDL_Event MakeRightButtonEvent(PointerPhase phase, Vec2 logical, const WindowMetrics& metrics) {
    return MouseEvent(SDL_BUTTON_RIGHT, phase, logical, metrics);
}

SDL_Event MakeWheelEvent(float notches, Vec2 logical, const WindowMetrics& metrics) {
    const SDL_Point at = ToPoints(logical, metrics);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.preciseY = notches;
    // The whole-number field loses small turns: 0.4 notches gives 0 here and survives only in
    // preciseY, while 1.5 gives 2.
    event.wheel.y = static_cast<Sint32>(std::lround(notches));
    event.wheel.mouseX = at.x;
    event.wheel.mouseY = at.y;
    return event;
}

} // namespace engine
