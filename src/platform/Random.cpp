/*
 * Takes seeds from the wall clock and keeps one shared generator, built on first use.
 */
#include "platform/Random.h"

#include <chrono>

namespace engine {

std::uint64_t Random::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

Random& SharedRandom() {
    static Random random(Random::ClockSeed());
    return random;
}

} // namespace engine
