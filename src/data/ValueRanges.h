#pragma once

#include <algorithm>
#include <cstdint>

// The ranges the numbers of the tables and of the saved run are held to (docs/content.md lists them
// column by column). Each lies far beyond what play or design needs and far enough inside the 32-bit
// range that the game's arithmetic on them cannot wrap: a sum of two stays below 2^31.

inline constexpr int kMaxStones = 1'000'000'000;      ///< spirit stones a run may hold
inline constexpr int kMaxCount = 1'000'000'000;       ///< purchase counts, production cycles done
inline constexpr int kMaxPrice = 1'000'000;           ///< a pack's price, a card's sale, a task's reward
inline constexpr int kMaxCardNumber = 1'000'000;      ///< a card's attack, health or food
inline constexpr int kMaxSeconds = 86'400;            ///< a craft, a production cycle, a year
inline constexpr int kMaxPackCards = 100;             ///< cards one pack deals
inline constexpr int kMaxWeight = 1'000'000;          ///< one weight of a weighted draw
inline constexpr int kMaxWeightSum = 1'000'000'000;   ///< the weights one draw adds up
inline constexpr int kMaxHumansNeeded = 100;          ///< humans a recipe asks for
inline constexpr int kMaxYear = 1'000'000;            ///< a year number
inline constexpr int kMaxYearSetting = 1'000'000;     ///< card limit, food per human, visitor periods
inline constexpr int kMaxTaskId = 1'000'000'000;      ///< a task ID (the chain adds one to it)
inline constexpr float kMaxCoordinate = 1'000'000.0f; ///< a saved card's or pack's distance from the centre

/// `value + amount`, held to [low, high]: the currency and the counts stop at their bound, never wrap.
inline int AddClamped(int value, int amount, int low, int high) {
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, low, high));
}
