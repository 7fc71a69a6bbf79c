#pragma once

#include "data/GameTables.h"
#include "data/SaveRecords.h"
#include "platform/Result.h"

#include <string>

/// The most cards and unopened packs a saved run may hold to be played; a larger run is refused
/// whole before any of it is built. Far beyond what play reaches: the year's card limit keeps a
/// table to a few dozen cards, and a stack of a thousand must still play.
inline constexpr std::size_t kMaxCardsInRun = 3000;
inline constexpr std::size_t kMaxPacksInRun = 100;

/// Whether a run of `cards` cards and `packs` unopened packs may be stored and played again: the one
/// measure of what a stored run may hold, and so of what the game lets a run reach.
constexpr bool FitsInSavedRun(std::size_t cards, std::size_t packs) {
    return cards <= kMaxCardsInRun && packs <= kMaxPacksInRun;
}

/// What fitting a saved record to the tables dropped of it; empty when nothing.
struct SavedRunFit {
    std::string dropped;
};

/// Removes the card records whose Item and the packs whose pack kind the tables lack, and the save
/// groups left empty; fails on a run too large to play. The texts are ready for the log.
engine::Result<SavedRunFit> FitToTables(User& run, const GameTables& tables);
/// The known-recipe list names no card, so there is nothing to fit.
inline engine::Result<SavedRunFit> FitToTables(AllPeifang&, const GameTables&) {
    return SavedRunFit{};
}
