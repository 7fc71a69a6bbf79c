#pragma once

#include <cstdint>

/// What the event bus carries: the identity of the outcome is the whole message.
enum class EventEnum : std::int32_t {
    /// The reward of the card-limit dialog was earned.
    cardEnd = 9999,
    /// Kept for saved configurations; nothing raises it.
    ChestOver = 10002,
    /// The reward of the human-death dialog was earned.
    humanEnd = 19999,
    /// The reward for unlocking a recipe in the recipe book was earned.
    peifangjiesuo = 29999,
};
