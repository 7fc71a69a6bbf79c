#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's pseudo-random source. The engine itself is fully specified by the standard, and the
/// conversions below are our own, so a seed gives the same draws on every platform and library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : _engine(seed) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    /// Uniform in [0, 1).
    double NextDouble() { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(static_cast<std::uint64_t>(NextDouble() * static_cast<double>(span)));
    }

    /// A seed from the wall clock, for runs that were given none.
    static std::uint64_t ClockSeed();

private:
    std::mt19937_64 _engine;
};

/// The one generator every game rule draws from; the scene seeds it when it starts.
Random& SharedRandom();

} // namespace engine
