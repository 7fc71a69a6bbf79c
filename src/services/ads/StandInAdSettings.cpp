/*
 * Maps outcomes to their setting texts and back by scanning one shared table, so both directions
 * agree.
 */
#include "services/ads/StandInAdSettings.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<StandInAdOutcome, std::string_view>, 4> kOutcomeNames{{
    {StandInAdOutcome::Reward, "reward"},
    {StandInAdOutcome::ClosedEarly, "closed-early"},
    {StandInAdOutcome::LoadError, "load-error"},
    {StandInAdOutcome::NeverInitialises, "never-initialises"},
}};

} // namespace

std::string_view StandInAdOutcomeName(StandInAdOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames) {
        if (value == outcome) {
            return name;
        }
    }
    // Reached only by a value without a row in the table; converting the result back then gives
    // Reward, not the original value.
    return "reward";
}

std::optional<StandInAdOutcome> StandInAdOutcomeFromName(std::string_view name) {
    for (const auto& [value, text] : kOutcomeNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}
