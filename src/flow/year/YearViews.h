#pragma once

#include "platform/Routine.h"

#include <functional>
#include <string>

/// What the year cycle asks of the screens above it. The HUD and the dialogs fill these in when they
/// are made; an empty entry writes to the log what it would have shown, so the year cycle also runs
/// with no screens at all (tests, the headless driver before the views exist).
struct YearViews {
    /// The year banner with its title and, by `isStart`, the subtitle of a new year or of the year end;
    /// the returned routine ends when the banner has played.
    std::function<engine::Routine(const std::string& title, bool isStart)> showYearBanner;
    /// The HUD's new year: time runs again, the year's length is set, the run saved, the countdown restarted.
    std::function<void()> nextYear;
    /// The HUD's sell prompt during a year end over the card limit; an empty text hides it.
    std::function<void(const std::string& text)> showSellPrompt;
    /// The card-limit dialog.
    std::function<void()> showCardEnd;
    /// The end-of-run summary.
    std::function<void()> showGameEnd;
    /// The human-death dialog, with its revival offer.
    std::function<void()> showHumanEnd;
};
