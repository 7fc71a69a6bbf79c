#pragma once

#include "data/SaveRecords.h"
#include "platform/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// How far a year end had gone when the run was saved (any card moved during it saves the run), or the
/// humans fallen in fights earlier in the year. Kept beside the run, so that a run continued from the
/// middle of its year end goes on from there: no human eats twice, no food is eaten twice, and the dead
/// can still be brought back. The run's own text keeps its form.
struct YearEndProgress {
    enum class Stage {
        /// The humans are eating, one by one.
        feeding,
        /// Everyone has eaten or died; the card limit, the revival or the run's end is to be decided.
        deciding,
        /// The next year has been counted (`User.year` is already the new year) and is beginning.
        startingYear,
        /// Not a year end: the year still runs, and humans that fell in fights wait for the revival
        /// that the year end or the loss of the last human offers.
        inYear,
    };
    /// A human that died during this year (in a fight, or starved at its end), as the revival brings it back: its kind,
    /// where it died, and its maximum attack and health (`MaxAttack`, `MaxHp`).
    struct Dead {
        BasicEntityInfo card;
        bool starved = false;
    };

    /// `User.year` when it was saved.
    int year = 0;
    Stage stage = Stage::feeding;
    /// The humans still to eat, in the order they eat.
    std::vector<std::shared_ptr<BasicEntityInfo>> toFeed;
    /// Food eaten up and still on its way to the human who ate it; it is gone once it arrives.
    std::vector<std::shared_ptr<BasicEntityInfo>> eatenUp;
    std::vector<Dead> dead;
};

/// The stored text. A card is named by where its record lies in the run's save groups ([group, place]);
/// a record no longer in the run (a card gone meanwhile) is left out. The text carries a fingerprint of
/// `runText`, the run's own stored text, so that it is only ever read back beside that very run.
std::string ToSaveText(const YearEndProgress& progress, const User& run, std::string_view runText);

/// Reads a stored text back against the run it must belong to (`runText` is that run's stored text as
/// written now): nothing, with the reason, when the text cannot be read or was saved with another run
/// or another form of this one.
engine::Result<YearEndProgress> ReadYearEndProgress(std::string_view text, const User& run, std::string_view runText);
