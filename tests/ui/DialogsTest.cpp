// The card-limit, human-death, end-of-run and pause dialogs, played through their buttons with the
// advertising stand-in behind the reward videos.

#include "DialogFixture.h"

#include "services/audio/AudioManager.h"
#include "services/audio/StandInAudioDevice.h"

#include <functional>

namespace {

// Twelve cards against a limit of 10 leave two to sell. Choosing to sell closes the dialog without
// ending the year; the second sale reaches the limit and lets the new year begin.
TEST_F(DialogTest, CardLimitTextsAndSellingDownToTheLimitStartsTheNextYear) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    LayOut(12);
    EndYear(1);
    ASSERT_TRUE(CardEnd().IsShown());
    EXPECT_EQ(CardEnd().showText->text, "卡牌上限为:10,当前为:12.超出上限！");
    // Gives the banner time to load after the dialog has opened.
    Seconds(1);
    EXPECT_TRUE(Ads().Display().banner) << "the banner shows while the dialog is open";

    Click("CardEndView.CardSell");
    EXPECT_FALSE(CardEnd().IsShown());
    EXPECT_FALSE(Ads().Display().banner);
    EXPECT_EQ(Hud().cardtipText->text, "出售<color=red>2</color>张卡牌后可继续");
    // Looks up a card for each sale, since the one just sold can't be sold again.
    FindCard(kA)->Sell();
    FindCard(kA)->Sell();
    // Long enough for the new year's announcement, after which time runs again.
    Seconds(2.5);
    EXPECT_EQ(UserData().year, 2);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(DialogTest, TheCardLimitDialogAndTheHudCountTheSameCardsOnceFoodIsEaten) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    LayOut(13);
    FindCard(kFood)->SetD_attackValue(1);
    EndYear(1);
    ASSERT_TRUE(CardEnd().IsShown());
    EXPECT_EQ(CardEnd().showText->text, "卡牌上限为:10,当前为:12.超出上限！");
    EXPECT_EQ(Hud().goodNum2->text, "<color=#C83434>12/10</color>");
}

TEST_F(DialogTest, TheCardLimitRewardStartsTheNextYearWithEveryCardAndTheLimitHoldsAgainNextYear) {
    UseYears("1,1;99999,90,10,0,0,0,0");
    LayOut(12);
    EndYear(1);
    ASSERT_TRUE(CardEnd().IsShown());
    // Opening it again registers no second handler: one reward starts one year.
    CardEnd().ShowView();
    CardEnd().ShowView();
    Click("CardEndView.VideoCard");
    EXPECT_TRUE(CardEnd().IsShown()) << "the dialog stays while the video loads and plays";
    // With the quick settings a video starts at most 0.75 seconds after the click and plays for 2,
    // so at 1.5 it is on screen whether or not the service was ready beforehand.
    Seconds(1.5);
    EXPECT_EQ(Ads().Display().video, Video::Playing);
    WatchVideo();
    EXPECT_FALSE(CardEnd().IsShown());
    // All twelve cards stay although the limit is 10: the reward lifts the limit for this one year
    // end.
    EXPECT_EQ(Entities().GoodIcons.size(), 12u);
    Seconds(2.5);
    EXPECT_EQ(UserData().year, 2);
    // The flag must be down again once the new year has begun, otherwise the next year end would
    // not test the limit.
    EXPECT_FALSE(Controll().isMax);
    EXPECT_FALSE(Ads().Display().banner);

    // The same twelve cards reach the second year end, and the dialog holds the year at 2 until
    // the player chooses again.
    EndYear(1);
    EXPECT_TRUE(CardEnd().IsShown()) << "next year the limit is tested again";
    EXPECT_EQ(UserData().year, 2);
}

/// A reward video that fails gives nothing and leaves both choices of the dialog working.
class FailedRewardTest : public DialogTest {
protected:
    explicit FailedRewardTest(StandInAdOutcome outcome) : DialogTest(outcome) {}

    // Runs the card-limit dialog up to its video with an outcome that does not pay. The year stays
    // 1, the dialog stays open with its video button, and the selling choice still closes it.
    void ExpectNothingGiven() {
        UseYears("1,1;99999,90,10,0,0,0,0");
        LayOut(12);
        EndYear(1);
        Click("CardEndView.VideoCard");
        WatchVideo();
        EXPECT_TRUE(CardEnd().IsShown());
        EXPECT_EQ(UserData().year, 1);
        EXPECT_EQ(Ads().Display().video, Video::Hidden);
        EXPECT_NE(ui.FindWidget("CardEndView.VideoCard"), nullptr);
        Click("CardEndView.CardSell");
        EXPECT_FALSE(CardEnd().IsShown());
    }
};

// TEST_F creates its fixture without arguments, so each outcome needs a type whose default
// constructor passes it on.
struct VideoClosedEarlyTest : FailedRewardTest {
    VideoClosedEarlyTest() : FailedRewardTest(StandInAdOutcome::ClosedEarly) {}
};
struct VideoLoadErrorTest : FailedRewardTest {
    VideoLoadErrorTest() : FailedRewardTest(StandInAdOutcome::LoadError) {}
};

TEST_F(VideoClosedEarlyTest, GivesNothingAndLeavesTheDialogUsable) {
    ExpectNothingGiven();
}
TEST_F(VideoLoadErrorTest, GivesNothingAndLeavesTheDialogUsable) {
    ExpectNothingGiven();
}

// Here the player ends a video that would have paid. WatchVideo then runs past its natural end, so
// a reward given late would move the year. The second click must still find the dialog's handler
// in place.
TEST_F(DialogTest, ClosingTheVideoEarlyGivesNothingAndTheDialogOffersItAgain) {
    UseYears("1,1;99999,90,10,0,0,0,0");
    LayOut(12);
    EndYear(1);
    Click("CardEndView.VideoCard");
    Seconds(1.5);
    Click("AdOverlayView.Close");
    WatchVideo();
    EXPECT_TRUE(CardEnd().IsShown());
    EXPECT_EQ(UserData().year, 1);

    Click("CardEndView.VideoCard");
    WatchVideo();
    EXPECT_FALSE(CardEnd().IsShown());
}

TEST_F(DialogTest, RevivalDuringAYearEndBringsTheDeadBackAndTheSettlementGoesOn) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    BasicEntity& human = Make(kHuman, {-3, 1});
    human.SetMaxValue(4, 9);
    EndYear(1);
    ASSERT_TRUE(HumanEnd().IsShown());
    EXPECT_EQ(HumanEnd().tipText->text, "第1年\n1名弟子饿死");
    EXPECT_EQ(CountOnTable(kHuman), 0);

    Click("HumanEndView.HumanRecover");
    WatchVideo();
    EXPECT_FALSE(HumanEnd().IsShown());
    ASSERT_EQ(CountOnTable(kHuman), 1);
    const BasicEntity* revived = FindCard(kHuman);
    EXPECT_NEAR(revived->gameObject().GetPosition().x, -3, 1e-3f);
    EXPECT_EQ(revived->D_MaxHp, 9);
    EXPECT_EQ(revived->D_attack, 4);
    Seconds(2.5);
    EXPECT_EQ(UserData().year, 2) << "the year end went on to the new year";
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(DialogTest, RevivalAfterACombatDeathLetsTimeRunAgain) {
    // The last human fell in a fight: combat stopped the game, and its death effect has ended.
    BasicEntity& human = Make(kHuman, {2, 0});
    Controll().killHuman.push_back(
        {._humanPosition = {2, 0, 0}, ._humanItemEntity = Data().D_itemList[kHuman], .attack = 1, .hp = 3});
    human.DestoryGood();
    Frames(1);
    runner.SetTimeScale(0);
    EntityManager::Instance()->humansGone();
    ASSERT_TRUE(HumanEnd().IsShown());
    EXPECT_EQ(HumanEnd().tipText->text, "第1年\n1名弟子战死");

    Click("HumanEndView.HumanRecover");
    WatchVideo();
    EXPECT_EQ(CountOnTable(kHuman), 1);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(HumanEnd().IsShown());
}

// Giving up replaces the revival dialog with the summary, and the banner that belonged to the
// dialog must go with it.
TEST_F(DialogTest, GivingUpClosesTheBannerAndShowsTheSummary) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    Make(kHuman);
    EndYear(1);
    ASSERT_TRUE(HumanEnd().IsShown());
    Seconds(1);
    ASSERT_TRUE(Ads().Display().banner);
    Click("HumanEndView.GameOver");
    EXPECT_FALSE(HumanEnd().IsShown());
    EXPECT_FALSE(Ads().Display().banner);
    EXPECT_TRUE(GameEnd().IsShown());
}

// Both buttons are clicked before the video can have loaded, so its reward arrives when the run is
// already over. The reward must then neither revive anybody nor wake the halted settlement.
TEST_F(DialogTest, GivingUpWhileTheRevivalVideoLoadsLeavesTheRunEndedWhenTheVideoPaysOut) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    Make(kHuman, {-3, 1});
    EndYear(1);
    ASSERT_TRUE(HumanEnd().IsShown());
    Click("HumanEndView.HumanRecover");
    Click("HumanEndView.GameOver");
    WatchVideo();
    EXPECT_EQ(CountOnTable(kHuman), 0) << "nobody comes back onto the table of an ended run";
    EXPECT_FALSE(HumanEnd().IsShown());
    EXPECT_TRUE(GameEnd().IsShown());
    // The video has closed by now; the extra seconds would let a continued year end reach year 2.
    Seconds(3);
    EXPECT_EQ(UserData().year, 1) << "the year end does not go on under the summary";
}

/// At a year end over the card limit, the video is asked for and the player sells down to the limit
/// while it loads.
class LateCardLimitRewardTest : public DialogTest {
protected:
    void AskForTheVideoThenSellDown() {
        UseYears("1,1;99999,90,10,1,0,0,0");
        LayOut(12);
        EndYear(1);
        ASSERT_TRUE(CardEnd().IsShown());
        Click("CardEndView.VideoCard");
        Click("CardEndView.CardSell");
        FindCard(kA)->Sell();
        FindCard(kA)->Sell();
    }
};

TEST_F(LateCardLimitRewardTest, SellingDownWhileTheVideoLoadsStartsOneYearAndTheRewardGivesNothing) {
    AskForTheVideoThenSellDown();
    Seconds(2.5);
    ASSERT_EQ(UserData().year, 2);
    const int yearTime = UserData().yearTime;
    WatchVideo();
    Seconds(10);
    EXPECT_EQ(UserData().year, 2) << "the reward of a dialog already closed starts no year";
    EXPECT_GT(UserData().yearTime, yearTime - 16);
    EXPECT_EQ(Ads().Display().video, Video::Hidden) << "no video plays over the running year";
}

TEST_F(LateCardLimitRewardTest, AfterLeavingForTheStartScreenTheRewardOpensNothing) {
    AskForTheVideoThenSellDown();
    // Left during the new year's banner, with no run stored.
    Data().settings->DeleteKey(DataManager::kUserKey);
    Click("GameView.stopBtn");
    Click("PauseView.GameEnd");
    WatchVideo();
    EXPECT_TRUE(Start().IsShown());
    EXPECT_FALSE(GameEnd().IsShown() || CardEnd().IsShown() || Hud().IsShown());
    EXPECT_TRUE(Entities().GoodIcons.empty());
}

TEST_F(DialogTest, ACardLimitDialogOpenedByTheRevivalKeepsItsBanner) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    // Twelve cards and a human who starves: after the revival the year end finds the table over its limit.
    LayOut(12);
    FindCard(kFood)->DestoryGood();
    Make(kA, {3, 3});
    EndYear(1);
    ASSERT_TRUE(HumanEnd().IsShown());
    Click("HumanEndView.HumanRecover");
    WatchVideo();
    ASSERT_TRUE(CardEnd().IsShown());
    Seconds(1);
    EXPECT_TRUE(Ads().Display().banner) << "the closing revival let go of the banner, the card-limit dialog kept it";
    Click("CardEndView.CardSell");
    EXPECT_FALSE(Ads().Display().banner);
}

TEST_F(DialogTest, TheSummarySaysTheYearsAndTheHighestRealmOrThatNothingWasDone) {
    UserData().year = 3;
    UserData().MaxhumanID = kHuman;
    GameEnd().ShowView();
    EXPECT_EQ(GameEnd().showText->text, "生存了<color=#C8461B>3</color>年\n最高境界<color=#C8461B>" +
                                            Data().D_itemList[kHuman]->name + "</color>");
    UserData().MaxhumanID = 0;
    GameEnd().ShowView();
    EXPECT_EQ(GameEnd().showText->text, "少侠还没操作就结束了");
}

TEST_F(DialogTest, TheSummarysButtonClearsTheTableAndOffersANewRunOnly) {
    // The account front offers the stored run on its first frame when no login is needed, also under a
    // run that was begun without the start screen (the driver's --new-run).
    Start().ShowLogin();
    Make(kHuman);
    Make(kA, {1, 1});
    UserData().year = 4;
    Data().SaveUserData();
    GameEnd().ShowView();
    Click("GameEndView.ClickEnd");
    EXPECT_FALSE(GameEnd().IsShown());
    EXPECT_TRUE(Entities().GoodIcons.empty());
    EXPECT_FALSE(Hud().IsShown());
    EXPECT_TRUE(Start().IsShown());
    EXPECT_TRUE(Start().gameStart->ActiveSelf());
    EXPECT_FALSE(Start().gameagain->ActiveSelf()) << "the ended run is not offered again";
    EXPECT_EQ(TimeScale(), 1);
    Data().SaveUserData(); // the game closed at the start screen saves what it holds
    const std::string endedRun = *store->Read(DataManager::kUserKey)->text;

    // The next launch reads the ended run, which keeps its text, and still offers a new run only.
    Data().LoadSavedRun();
    EXPECT_EQ(Data().userData, nullptr);
    Start().ShowLogin();
    EXPECT_FALSE(Start().gameagain->ActiveSelf());
    EXPECT_EQ(*store->Read(DataManager::kUserKey)->text, endedRun);

    Click("LoginView.GameStart");
    EXPECT_EQ(UserData().year, 1);
    EXPECT_TRUE(Hud().IsShown());
    // The new run's first save is a run that can be continued again.
    Data().SaveUserData();
    Data().LoadSavedRun();
    ASSERT_NE(Data().userData, nullptr);
    EXPECT_FALSE(store->HasKey(DataManager::kRunEndedKey));
}

TEST_F(DialogTest, PauseShowsTheDialogWithTheBannerAndResumeRunsTimeAgain) {
    Click("GameView.stopBtn");
    EXPECT_EQ(TimeScale(), 0);
    ASSERT_TRUE(Pause().IsShown());
    // The banner loads although the time scale is 0, so it does not depend on game time.
    Seconds(1);
    EXPECT_TRUE(Ads().Display().banner);
    Click("PauseView.AgainClick");
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(Ads().Display().banner);

    // A fresh banner each time the dialog opens.
    Click("GameView.stopBtn");
    Seconds(1);
    EXPECT_TRUE(Ads().Display().banner);
}

// Two owners can hold the game still, the year end and the pause dialog, and time may run only
// when both have let go. The first half closes the pause while the year end goes on, the second
// lets the year end finish under the open dialog.
TEST_F(DialogTest, APauseDuringTheYearEndKeepsTheGameStillUntilTheNewYearAndThePlayerResume) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    LayOut(2);
    UserData().yearTime = 1;
    // One second of countdown and half a second into the year end, as the flag below confirms.
    Seconds(1.5);
    ASSERT_TRUE(Controll().isYearChange);
    Click("GameView.stopBtn");
    Click("PauseView.AgainClick");
    EXPECT_EQ(TimeScale(), 0) << "resumed during the year end";
    // The settlement takes about 3.8 seconds from the start and the new year about 2.5 more. Of
    // these 6.3 seconds 1.5 have passed, so 6 is ample, and it also shows that the year end runs
    // on while the time scale is 0.
    Seconds(6);
    ASSERT_EQ(UserData().year, 2);
    EXPECT_EQ(TimeScale(), 1) << "the new year gives time back";

    UserData().yearTime = 1;
    Seconds(1.5);
    Click("GameView.stopBtn");
    // The dialog is left open this time, so the new year must not start the clock by itself.
    Seconds(6);
    ASSERT_EQ(UserData().year, 3);
    EXPECT_TRUE(Pause().IsShown());
    EXPECT_EQ(TimeScale(), 0) << "a new year begun under the pause dialog";
    Click("PauseView.AgainClick");
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(DialogTest, LeavingDuringTheYearEndStopsItAndTheContinuedRunSettlesItsNextYearEnd) {
    UseYears("1,1;99999,90,10,1,0,0,0");
    LayOut(2);
    // Left once during the settlement's banner, once during the new year's (the year already counted).
    for (const double intoTheYearEnd : {1.5, 4.5}) {
        UserData().yearTime = 1;
        Seconds(intoTheYearEnd);
        ASSERT_TRUE(Controll().isYearChange);
        const int settledYear = intoTheYearEnd < 3 ? UserData().year + 1 : UserData().year;
        Data().SaveUserData();
        const auto stored = Data().settings->Read(DataManager::kUserKey)->text;
        Click("GameView.stopBtn");
        Click("PauseView.GameEnd");
        Seconds(6);
        EXPECT_EQ(Data().settings->Read(DataManager::kUserKey)->text, stored) << "nothing of the left year end goes on";
        EXPECT_TRUE(Entities().GoodIcons.empty());
        EXPECT_EQ(TimeScale(), 1) << "the start screen's time";

        Click("LoginView.GameAgainClick");
        Seconds(LoginView::kLoadingSeconds + 0.1);
        Seconds(6);
        ASSERT_FALSE(Controll().isYearChange) << "the year end the run was left in has gone on";
        EXPECT_EQ(UserData().year, settledYear) << "and has begun the year after it, once";
        const int year = UserData().year;
        UserData().yearTime = 1;
        Seconds(8);
        EXPECT_EQ(UserData().year, year + 1) << "the continued run's next year end goes on to the new year";
    }
}

TEST_F(DialogTest, LeavingFromAPauseTakenDuringTheYearEndClosesWhatTheYearEndOpenedUnderIt) {
    struct Case {
        const char* what;
        int cards;            // as LayOut has them; 0: a human and no food
        double underThePause; // seconds the year end goes on under the pause dialog
        std::function<bool()> opened;
    };
    const std::vector<Case> cases = {
        {"the settlement's banner", 2, 0, [this] { return Banner().IsShown(); }},
        {"the card-limit dialog", 12, 3, [this] { return CardEnd().IsShown(); }},
        {"the revival dialog", 0, 3, [this] { return HumanEnd().IsShown(); }},
    };
    UseYears("1,1;99999,90,10,1,0,0,0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (Start().IsShown()) {
            Click("LoginView.GameStart");
            Seconds(LoginView::kLoadingSeconds + 0.1);
        }
        if (c.cards == 0) {
            Make(kHuman, {-4, 0});
        } else {
            LayOut(c.cards);
        }
        Data().SaveUserData();
        UserData().yearTime = 1;
        Seconds(1.5);
        Click("GameView.stopBtn");
        Seconds(c.underThePause);
        ASSERT_TRUE(c.opened()) << "the year end opened it under the pause dialog";

        Click("PauseView.GameEnd");
        EXPECT_TRUE(Start().IsShown());
        EXPECT_FALSE(c.opened()) << "left over the start screen";
        Seconds(1);
        EXPECT_FALSE(Ads().Display().banner);
        EXPECT_TRUE(Start().gameagain->ActiveInHierarchy()) << "the stored run is still offered";
        Click("LoginView.GameAgainClick");
        Seconds(LoginView::kLoadingSeconds + 0.1);
        EXPECT_EQ(UserData().year, 1);
        EXPECT_FALSE(CardEnd().IsShown() || HumanEnd().IsShown() || GameEnd().IsShown() || Banner().IsShown());

        Click("GameView.stopBtn");
        Click("PauseView.GameEnd");
    }
}

// The human is on the table when the run is saved and the stone is added afterwards, so the two
// counts show that quitting from the pause does not save and that continuing reads the older
// state.
TEST_F(DialogTest, QuittingFromPauseOffersTheStoredRunFromItsLastSave) {
    Make(kHuman, {-2, 0});
    Data().SaveUserData();
    Make(kA, {2, 0}); // not saved
    Click("GameView.stopBtn");
    Click("PauseView.GameEnd");
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_TRUE(Start().IsShown());
    EXPECT_EQ(TimeScale(), 1);

    Click("LoginView.GameAgainClick");
    EXPECT_EQ(CountOnTable(kHuman), 1);
    EXPECT_EQ(CountOnTable(kA), 0) << "what was not saved is gone";
    EXPECT_TRUE(Hud().IsShown());
    // The table and the HUD are ready at once, while the start screen covers them until the
    // loading time is over.
    Seconds(LoginView::kLoadingSeconds + 0.1);
    EXPECT_FALSE(Start().IsShown());
}

TEST_F(DialogTest, DialogsPopUpWithTheirSoundAndEveryButtonClicks) {
    auto& device = dynamic_cast<StandInAudioDevice&>(AudioManager::Instance()->Device());
    const auto heard = [&device, before = device.EffectClips().size()] {
        const std::vector<std::string> clips = device.EffectClips();
        return std::vector<std::string>(clips.begin() + static_cast<long>(before), clips.end());
    };
    HumanEnd().ShowView();
    Click("HumanEndView.GameOver");
    Click("GameEndView.ClickEnd");
    Click("LoginView.GameStart");
    Seconds(LoginView::kLoadingSeconds + 0.1);
    Click("GameView.stopBtn");
    Click("PauseView.AgainClick");
    // The pause dialog opens without a sound; its resume also presses the HUD's pause button again.
    EXPECT_EQ(heard(), (std::vector<std::string>{"sound/tanchuang", "sound/click", "sound/tanchuang", "sound/click",
                                                 "sound/click", "sound/click", "sound/click", "sound/click"}));
}

} // namespace
