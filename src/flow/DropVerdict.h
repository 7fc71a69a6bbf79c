#pragma once

#include "platform/Object.h"

#include <string>
#include <string_view>

class BasicEntity;

/// What releasing the carried cards where they are now would do: the controller works it out while
/// they are carried, to show it, and again on release, to do it.
struct DropVerdict {
    enum class Kind { none, join, refused, sell };
    Kind kind = Kind::none;
    /// The card that decides a join or a refusal (the one the drop test hit).
    engine::Ref<BasicEntity> below;
    /// A refusal's reason, for the player.
    std::string reason;
    /// Spirit stones the carried cards would pay on the sell zone.
    int sellValue = 0;
    /// The first carried card that a sale would leave on the table (a human or a self-producing card).
    engine::Ref<BasicEntity> kept;

    static std::string_view KindName(Kind kind);
    /// "+N 灵石": what the sell zone writes while cards are carried.
    static std::string StonesText(int stones);
};
