// Every view that asks the advertising service for something, every phase its answer can be in when the
// player acts, and every action the player has then. Whatever the order, the game stays sound: one new
// year per year end, the game stands still only under a view that stops it, no run dialog over the
// start screen, nothing given to a run that has ended, a banner only under a view that wants it, and
// the table and the saved run agree.

#include "CaseNames.h"
#include "CheckedPlay.h"
#include "DialogFixture.h"

#include "ui/BackKey.h"
#include "ui/TipsView.h"
#include "ui/book/PeifangView.h"
#include "ui/dialogs/ReturnToStart.h"

#include <functional>
#include <iostream>

namespace {

enum class Phase { BeforeLoad, Loading, Playing, AfterClose, Error };

const char* PhaseName(Phase phase) {
    switch (phase) {
    case Phase::BeforeLoad:
        return "before load";
    case Phase::Loading:
        return "loading";
    case Phase::Playing:
        return "playing";
    case Phase::AfterClose:
        return "after close";
    case Phase::Error:
        return "error";
    }
    return "";
}

/// One run of the table: a fresh game with the view up, its request made, the answer brought to a
/// phase, one action, then play going on with every rule checked each frame.
class Table final : public CheckedPlay<DialogTest> {
public:
    /// The video lasts longer than a new year's banner, so its reward can land in the year after.
    static constexpr float kVideoSeconds = 4.0f;

    explicit Table(StandInAdOutcome outcome) : CheckedPlay(outcome, kVideoSeconds) {}

    using DialogTest::Ads;
    using DialogTest::CardEnd;
    using DialogTest::EndYear;
    using DialogTest::HumanEnd;
    using DialogTest::LayOut;
    using DialogTest::UseYears;
    using TableTest::Controll;
    using TableTest::Entities;
    using TableTest::FindCard;
    using TableTest::Frames;
    using TableTest::Make;
    using TableTest::runner;

    PeifangView& Book() { return *views.peifangView; }
    StandInAdDisplay::Video VideoShown() { return Ads().Display().video; }
    TapAdMana& Front() { return *ads.front; }

    void Play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
        }
    }
    /// Frames until `reached`, at most `seconds`; whether it was reached.
    bool PlayUntil(const std::function<bool()>& reached, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !reached(); ++frame) {
            Step();
        }
        return reached();
    }

    /// Quits, which saves the run, and continues it at the next launch, which shows the start screen
    /// alone; whatever the services still owe the old session's views arrives in the continued run.
    void QuitAndContinue() {
        Data().SaveUserData();
        ReturnToStart();
        for (UiView* view : views.Views()) {
            view->gameObject().SetActive(false);
        }
        Data().userData = Data().GetJson<User>(DataManager::kUserKey);
        ShowStartScreen(StartOffer::NewRunOrContinue);
        Step();
        if (Offered("LoginView.GameAgainClick")) {
            Press("LoginView.GameAgainClick");
        }
        ResetYearCount();
    }

    /// The rules count from here: a run begun or continued.
    void ResetYearCount() {
        _year = UserData().year;
        _yearEndSeen = _wasYearChange = Controll().isYearChange;
        _wasInPlay = Data().IsRunInPlay();
        _storedAtEnd = Data().settings->Read(DataManager::kUserKey)->text;
    }

    void Check() override {
        ExpectConsistent();
        const UIManager& v = views;
        const bool pause = v.pauseView->IsShown();
        const bool book = v.peifangView->IsShown();
        const bool cardEnd = v.cardEndView->IsShown();
        const bool humanEnd = v.humanEndView->IsShown();
        const bool gameEnd = v.gameEndView->IsShown();
        const bool start = v.loginView->IsShown();
        const bool inPlay = Data().IsRunInPlay();

        // One new year per year end: a year begins only after a year end began since the last one.
        const bool yearChange = inPlay && Controll().isYearChange;
        _yearEndSeen = _yearEndSeen || (yearChange && !_wasYearChange);
        _wasYearChange = yearChange;
        if (inPlay && UserData().year != _year) {
            EXPECT_EQ(UserData().year, _year + 1) << "years skipped";
            EXPECT_TRUE(_yearEndSeen) << "year " << UserData().year << " began with no year end before it";
            _year = UserData().year;
            _yearEndSeen = false;
        }
        // The game stands still only under a view that stops it, the pause, or a year end's settlement.
        if (runner.GetScene().GetTime().timeScale == 0) {
            EXPECT_TRUE(pause || book || cardEnd || humanEnd || gameEnd || (inPlay && Controll().isYearChange))
                << "the game stands still with nothing to stop it";
        }
        if (start && !inPlay) {
            EXPECT_FALSE(pause || book || cardEnd || humanEnd || gameEnd || v.tipsView->IsShown())
                << "a run's dialog over the start screen";
        }
        // A run that has ended gets nothing: its table stays empty and its stored record unchanged.
        if (_wasInPlay && !inPlay) {
            _storedAtEnd = Data().settings->Read(DataManager::kUserKey)->text;
        }
        if (!inPlay) {
            EXPECT_TRUE(Entities().GoodIcons.empty()) << "cards on the table of an ended run";
            EXPECT_EQ(Data().settings->Read(DataManager::kUserKey)->text, _storedAtEnd) << "an ended run was saved";
        }
        _wasInPlay = inPlay;
        // The banner shows only under a view that wants it, and such a view gets it once the service
        // has had a second and a half to load it.
        if (Ads().Display().banner) {
            EXPECT_TRUE(pause || book || cardEnd || humanEnd) << "a banner over nothing that asked for it";
        }
        const int wanting = (pause ? 1 : 0) | (book ? 2 : 0) | (cardEnd ? 4 : 0) | (humanEnd ? 8 : 0);
        _wantedFrames = wanting != 0 && wanting == _wanting && Ads().IsInited() ? _wantedFrames + 1 : 0;
        _wanting = wanting;
        if (_wantedFrames > 90 && Ads().Settings().outcome != StandInAdOutcome::LoadError) {
            EXPECT_TRUE(Ads().Display().banner) << "a dialog that wants the banner has none";
        }
        if (::testing::Test::HasFailure() && _firstFailure.empty()) {
            _firstFailure = "failed";
        }
    }

    bool Failed() const { return !_firstFailure.empty(); }

private:
    int _year = 1;
    bool _yearEndSeen = false;
    bool _wasYearChange = false;
    int _wanting = 0;
    int _wantedFrames = 0;
    bool _wasInPlay = false;
    std::optional<std::string> _storedAtEnd;
    std::string _firstFailure;
};

/// A view that asks: how it comes up, the button that asks (none: it asks for its banner as it opens),
/// and its own buttons.
struct Asking {
    const char* name;
    std::function<void(Table&)> open;
    const char* ask;
    std::vector<const char*> buttons;
};

void PrintTo(const Asking& asking, std::ostream* out) {
    *out << asking.name;
}

/// What the player does at that moment, beyond the view's own buttons.
struct Action {
    const char* name;
    /// Whether the player can do it now.
    std::function<bool(Table&)> offered;
    std::function<void(Table&)> act;
};

std::vector<Action> ActionsFor(const Asking& asking) {
    std::vector<Action> actions;
    for (const char* button : asking.buttons) {
        actions.push_back({button, [button](Table& t) { return t.Offered(button); },
                           [button](Table& t) {
                               t.Press(button);
                               if (std::string_view(button) == "CardEndView.CardSell") {
                                   // Selling down to the limit, as the sell prompt asks.
                                   while (t.Entities().GoodIcons.size() > 10 && t.FindCard(kA) != nullptr) {
                                       t.FindCard(kA)->Sell();
                                       t.Step();
                                   }
                               }
                               if (std::string_view(button) == "HumanEndView.GameOver") {
                                   t.Press("GameEndView.ClickEnd");
                               }
                           }});
    }
    actions.push_back({"closing the video", [](Table& t) { return t.Offered("AdOverlayView.Close"); },
                       [](Table& t) { t.Press("AdOverlayView.Close"); }});
    actions.push_back({"the back key", [](Table&) { return true; },
                       [](Table& t) {
                           PressBack();
                           t.Step();
                       }});
    actions.push_back({"leaving for the start screen",
                       [](Table& t) { return t.Offered("GameView.stopBtn") || t.Offered("PauseView.GameEnd"); },
                       [](Table& t) {
                           if (!t.Offered("PauseView.GameEnd")) {
                               t.Press("GameView.stopBtn");
                           }
                           t.Press("PauseView.GameEnd");
                       }});
    actions.push_back({"quitting and continuing", [](Table&) { return Data().IsRunInPlay(); },
                       [](Table& t) { t.QuitAndContinue(); }});
    actions.push_back({"waiting", [](Table&) { return true; }, [](Table&) {}});
    return actions;
}

/// Brings the request's answer to `phase`; false when this view's request has no such phase.
bool ReachPhase(Table& t, const Asking& asking, Phase phase) {
    const bool video = asking.ask != nullptr;
    switch (phase) {
    case Phase::BeforeLoad:
        return !t.Ads().IsInited();
    case Phase::Loading:
        return video ? t.PlayUntil([&] { return t.Front()._tapRewardAd != nullptr; }, 2) &&
                           t.VideoShown() == Video::Hidden
                     : t.PlayUntil([&] { return t.Front()._tapBannerAd != nullptr; }, 2) && !t.Ads().Display().banner;
    case Phase::Playing:
        return video ? t.PlayUntil([&] { return t.VideoShown() == Video::Playing; }, 3)
                     : t.PlayUntil([&] { return t.Ads().Display().banner; }, 3);
    case Phase::AfterClose:
        // The reward was confirmed and the video has closed itself.
        return video && t.PlayUntil([&] { return t.VideoShown() == Video::Rewarded; }, Table::kVideoSeconds + 3) &&
               t.PlayUntil([&] { return t.VideoShown() == Video::Hidden; }, 2);
    case Phase::Error:
        t.Play(1.5);
        return true;
    }
    return false;
}

struct Tally {
    int cases = 0;
    int notOffered = 0;
};

void PlayTable(const Asking& asking, Tally& tally) {
    for (const Phase phase : {Phase::BeforeLoad, Phase::Loading, Phase::Playing, Phase::AfterClose, Phase::Error}) {
        for (const Action& action : ActionsFor(asking)) {
            const std::string name = std::string(asking.name) + " / " + PhaseName(phase) + " / " + action.name;
            SCOPED_TRACE(name);
            Table t(phase == Phase::Error ? StandInAdOutcome::LoadError : StandInAdOutcome::Reward);
            asking.open(t);
            t.ResetYearCount();
            if (asking.ask != nullptr) {
                t.Press(asking.ask);
            }
            if (!ReachPhase(t, asking, phase) || !action.offered(t)) {
                ++tally.notOffered;
                continue;
            }
            ++tally.cases;
            action.act(t);
            t.Play(Table::kVideoSeconds + 4);
            if (t.Failed()) {
                return; // the first failing case says enough; the others would repeat it
            }
        }
    }
}

/// The year end over the card limit: ten allowed, twelve on the table, one fed human.
void OverTheLimit(Table& t) {
    t.UseYears("1,1;99999,90,10,1,0,0,0");
    t.LayOut(12);
    t.EndYear(1);
    ASSERT_TRUE(t.CardEnd().IsShown());
}

const Asking kAskingViews[] = {
    {"card limit", OverTheLimit, "CardEndView.VideoCard", {"CardEndView.CardSell", "CardEndView.VideoCard"}},
    {"revival at a year end over the limit",
     [](Table& t) {
         // The human starves; once revived, the year end finds twelve cards for ten places.
         t.UseYears("1,1;99999,90,10,1,0,0,0");
         t.LayOut(12);
         t.FindCard(kFood)->DestoryGood();
         t.Make(kA, {3, 3});
         t.EndYear(1);
         ASSERT_TRUE(t.HumanEnd().IsShown());
     },
     "HumanEndView.HumanRecover",
     {"HumanEndView.HumanRecover", "HumanEndView.GameOver"}},
    {"revival after a combat death",
     [](Table& t) {
         BasicEntity& human = t.Make(kHuman, {2, 0});
         t.Make(kFood, {-4, 2}).SetD_attackValue(5);
         t.Controll().killHuman.push_back(
             {._humanPosition = {2, 0, 0}, ._humanItemEntity = Data().D_itemList[kHuman], .attack = 1, .hp = 3});
         human.DestoryGood();
         t.Frames(1);
         t.runner.SetTimeScale(0);
         EntityManager::Instance()->humansGone();
         ASSERT_TRUE(t.HumanEnd().IsShown());
     },
     "HumanEndView.HumanRecover",
     {"HumanEndView.HumanRecover", "HumanEndView.GameOver"}},
    {"recipe unlock",
     [](Table& t) {
         t.Make(kHuman, {-4, 0});
         Data().allPeifang->peifang->clear();
         t.Press("GameView.peifangBtn");
         ASSERT_TRUE(t.Book().jiesuoBtn->gameObject().ActiveInHierarchy());
     },
     "PeifangView.jiesuoBtn",
     {"PeifangView.jiesuoBtn", "PeifangView.closeBtn"}},
    {"pause banner",
     [](Table& t) {
         t.Make(kHuman, {-4, 0});
         t.Press("GameView.stopBtn");
     },
     nullptr,
     {"PauseView.AgainClick", "PauseView.GameEnd"}},
    {"card limit banner", OverTheLimit, nullptr, {"CardEndView.CardSell"}},
};

class LateAnswerTable : public ::testing::TestWithParam<Asking> {};

TEST_P(LateAnswerTable, KeepsEveryRuleWhateverThePlayerDoesWhileTheAnswerIsOnItsWay) {
    Tally tally;
    PlayTable(GetParam(), tally);
    std::cout << GetParam().name << ": " << tally.cases << " cases played, " << tally.notOffered
              << " left out (the phase or the action does not occur)\n";
    EXPECT_GT(tally.cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Views, LateAnswerTable, ::testing::ValuesIn(kAskingViews), testing_cases::ByLabel());

} // namespace
