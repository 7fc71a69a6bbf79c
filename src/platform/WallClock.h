#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

/// Milliseconds since 1970-01-01 00:00 UTC by the device's clock, in 64 bits on every target: the
/// times the game reports must go on past January 2038 on 32-bit phones too.
std::int64_t MillisecondsSince1970();

/// The same from a clock reading. A 32-bit `time_t` (Android's 32-bit C library has no other) turns
/// negative in January 2038; read as unsigned it holds until 2106.
template <std::integral Seconds>
constexpr std::int64_t MillisecondsFromClock(Seconds seconds, long nanoseconds) {
    const std::int64_t whole = sizeof(Seconds) == 4 ? static_cast<std::int64_t>(static_cast<std::uint32_t>(seconds))
                                                    : static_cast<std::int64_t>(seconds);
    return whole * 1000 + nanoseconds / 1'000'000;
}

} // namespace engine
