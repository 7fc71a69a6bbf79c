#pragma once

#include "data/YearEndProgress.h"
#include "flow/year/YearBanner.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/ScopedConnection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BasicEntity;
class GameControll;

/// The end and the start of a year: every craft stops, each human eats the year's ration or dies, and
/// the next year begins once the table is within the card limit and a human is left; otherwise a
/// dialog decides. Sits beside the controller, whose state (`isYearChange`, `isMax`, `killHuman`,
/// `tradingpos`) it keeps.
class YearCycle final : public engine::Component {
public:
    /// The screen that plays the year banner, handed over by the views when they are made.
    void SetBanner(YearBanner& banner) { _banner = &banner; }

    // What the year cycle announces to the screens above it. With nobody listening, the log says what
    // would have shown, so the year cycle also runs with no screens at all (tests, the headless driver
    // before the views exist).
    /// The new year has begun: the HUD runs time again, sets the year's length, saves the run and
    /// restarts its countdown. With nobody listening, the year cycle does so itself.
    engine::CallbackList<> newYearBegun;
    /// The sell prompt of a year end over the card limit; an empty text hides it.
    engine::CallbackList<const std::string&> sellPromptChanged;
    /// The card-limit dialog is due.
    engine::CallbackList<> cardEndDue;
    /// The end-of-run summary is due.
    engine::CallbackList<> gameEndDue;
    /// The human-death dialog, with its revival offer, is due.
    engine::CallbackList<> humanEndDue;

    /// Hears that no human is left and that a card was sold.
    void Awake() override;

    /// The year end, started when the year's countdown has run out (time scale 0). Its waits are real time.
    /// A run continued from a save made during its year end goes on from where it was saved.
    engine::Routine UpdateYear();
    /// The new year; started by GetCanNextYear.
    engine::Routine NextYear();
    /// Goes on with a year end that feeding has finished: the next year, or the dialog that must decide.
    /// Does nothing while the feeding or the new year's start is still running.
    void GetCanNextYear();
    /// After a sale, and when the card-limit dialog sends the player to sell: during a year end over the
    /// limit the sell prompt counts the cards still to go, and the sale that reaches the limit lets the
    /// year end go on.
    void CardSellState();

    /// After the table of a continued run is rebuilt: the humans that had fallen in fights when it was
    /// saved wait for the revival again, and when none is left standing the revival is offered again.
    void ResumeFallen();

    void DepleteFood(int satiety, BasicEntity& human);
    void KillHuman(BasicEntity& human);
    void RecoverHuman();
    void AllStopRate();
    void AllStartRate();

    /// True from the start of a year end until feeding is over, and while a new year is being started.
    bool IsBusy() const { return _feeding || _startingYear; }
    /// The run is left for the start screen: a new year being started stops where it is (it would go on
    /// with the run that was left), and the next run begins with no year change pending.
    void LeaveRun();

private:
    GameControll& Controll() const;
    /// The new year; `yearCounted` when the year number was raised before the run was saved and continued.
    engine::Routine BeginYear(bool yearCounted);
    /// How far the year end has gone, for the save; outside a year end, only the humans fallen in fights.
    std::optional<YearEndProgress> Progress() const;
    void ResumeFrom(const YearEndProgress& saved);
    void BringBackDead(const std::vector<YearEndProgress::Dead>& dead);
    engine::Routine OfferRevivalOnceShown();
    void ForgetProgress();
    engine::Routine ShowYearBanner(bool isStart);
    void StartNewYearClock();
    void MakeAtTradingPosition(int itemId);
    void ShowEffectCopy(const engine::Prefab& effect, engine::Vec3 at);
    static void ShowDialog(const engine::CallbackList<>& due, std::string_view name);
    void ShowSellPrompt(const std::string& text) const;

    bool _feeding = false;
    bool _startingYear = false;
    engine::RoutineHandle _newYear;
    /// Where the year end under way stands; none outside a year end (and while its banner first shows,
    /// when nothing has happened yet that a save would have to keep).
    std::optional<YearEndProgress::Stage> _stage;
    /// The humans still to eat, in the order they eat.
    std::vector<engine::Ref<BasicEntity>> _toFeed;
    /// Food eaten up on its way to the human who ate it.
    std::vector<engine::Ref<BasicEntity>> _eatenUp;
    YearBanner* _banner = nullptr;
    engine::ScopedConnection _savingRun;
    engine::ScopedConnection _humansGone;
    engine::ScopedConnection _cardSold;
};
