#pragma once

#include <optional>
#include <string>

/// How the game's own account service answers (deployment file `account.standIn`).
struct StandInAccountSettings {
    /// What the play-time compliance answers for every player: 500 admits, 1030 and 1050 refuse for
    /// now, 9002 ends the game, anything else is ignored by the game.
    int complianceCode = 500;
    /// When set, authorising on the login panel fails with this message.
    std::optional<std::string> loginError;

    bool operator==(const StandInAccountSettings&) const = default;
};
