#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The way the stand-in advertising service behaves, so that every path of a reward can be tried.
enum class StandInAdOutcome {
    /// Videos play to the end and confirm their reward.
    Reward,
    /// Videos close before the end, as a player who gives up would; no reward.
    ClosedEarly,
    /// Every load fails with the configured code and message.
    LoadError,
    /// Initialisation never completes, so loaders wait for ever.
    NeverInitialises,
};

/// The setting's text ("reward", "closed-early", "load-error", "never-initialises").
std::string_view StandInAdOutcomeName(StandInAdOutcome outcome);
std::optional<StandInAdOutcome> StandInAdOutcomeFromName(std::string_view name);

struct StandInAdSettings {
    StandInAdOutcome outcome = StandInAdOutcome::Reward;
    /// Real seconds from Init until the service reports itself initialised.
    float initSeconds = 1.0f;
    /// Real seconds an ad takes to load.
    float loadSeconds = 0.5f;
    /// Length of a reward video, counted down on screen.
    float videoSeconds = 15.0f;
    /// Under ClosedEarly, how far into the video it is closed.
    float closeAfterSeconds = 3.0f;
    /// A video that earned its reward closes itself this long after the end, unless closed sooner.
    float lingerSeconds = 1.0f;
    /// Under LoadError, the code and message the loads fail with (no message when empty).
    int errorCode = 5004;
    std::optional<std::string> errorMessage = "no ad fill";

    bool operator==(const StandInAdSettings&) const = default;
};
