// The start screen, the two agreements and the settings, played through their buttons.

#include "StartScreenFixture.h"

#include "platform/widgets/ScrollList.h"
#include "platform/widgets/Toggle.h"
#include "services/audio/AudioManager.h"

namespace {

// Nothing is tapped before the first checks, so the stored ones come from the launch itself. With
// both agreements on, GameStart goes straight into the run.
TEST_F(StartScreenTest, FirstLaunchStoresEverySwitchOnAndANewRunStartsAtOnce) {
    for (const char* key : {"effect", "music", "xieyi", "yinsi"}) {
        EXPECT_EQ(Stored(key), 1) << key;
    }
    EXPECT_TRUE(Agreed());
    EXPECT_FALSE(Login().gameagain->ActiveSelf()) << "nothing stored to continue";

    Click("LoginView.GameStart");
    EXPECT_FALSE(Yonghu().IsShown());
    EXPECT_TRUE(RunStarted());
    EXPECT_EQ(UserData().year, 1);
    EXPECT_EQ(UserData().good3, 10);
    EXPECT_EQ(UserData().nowTaskid, 101);
    EXPECT_TRUE(Entities().GoodIcons.empty());
    EXPECT_TRUE(Login().loadingrect->ActiveSelf());
    EXPECT_FALSE(Login().gameStart->ActiveSelf());

    // The bar fills on real time: a run that starts paused still leaves the start screen.
    runner.GetScene().GetTime().timeScale = 0;
    // Checked at half time as well, so a screen that closed at once would fail; the extra 0.1 s
    // below carries the bar past its end.
    Seconds(LoginView::kLoadingSeconds / 2);
    EXPECT_TRUE(Login().IsShown());
    Seconds(LoginView::kLoadingSeconds / 2 + 0.1);
    EXPECT_FALSE(Login().IsShown());
}

TEST_F(StartScreenTest, BothAgreementsDeclinedLeadThroughOneAfterTheOtherBeforeARunStarts) {
    store->SetInt("xieyi", 0);
    store->SetInt("yinsi", 0);
    // The fixture's launch has already read both keys as 1, so the view must read the store again
    // to notice the zeros.
    Login().SetInfo();
    EXPECT_FALSE(Agreed());

    Click("LoginView.GameStart");
    EXPECT_TRUE(Yonghu().IsShown());
    EXPECT_FALSE(RunStarted());
    Click("YonghuView.OkClick");
    EXPECT_FALSE(Yonghu().IsShown());
    EXPECT_TRUE(Yinsi().IsShown()) << "the other one is still declined";
    // The switch stands for both agreements: xieyi is now 1 but yinsi is still 0, so it stays off.
    EXPECT_FALSE(Agreed());
    EXPECT_EQ(Stored("xieyi"), 1);
    Click("YinsiView.OkClick");
    EXPECT_TRUE(Agreed());
    EXPECT_EQ(Stored("yinsi"), 1);

    Click("LoginView.GameStart");
    EXPECT_TRUE(RunStarted());
}

TEST_F(StartScreenTest, AnAgreementOpensAtItsTopAgain) {
    Click("LoginView.OpenYonghu");
    engine::ScrollList& text = *Yonghu().text;
    ASSERT_GT(text.MaxScroll(), 0) << "the agreement is longer than its box";
    text.SetScrollOffset(text.MaxScroll());
    Click("YonghuView.CancelClick");
    Click("LoginView.OpenYonghu");
    EXPECT_EQ(text.ScrollOffset(), 0);
}

TEST_F(StartScreenTest, DecliningOneAgreementOrTickingTheSwitchOffDeclinesBoth) {
    Click("LoginView.OpenYinsi");
    Click("YinsiView.CancelClick");
    EXPECT_FALSE(Yinsi().IsShown());
    EXPECT_FALSE(Agreed());
    EXPECT_EQ(Stored("xieyi"), 0);
    EXPECT_EQ(Stored("yinsi"), 0);

    // One tick writes both keys. The next tap takes it off again, so GameStart has to ask for the
    // agreements first.
    Click("LoginView.isTongyi");
    EXPECT_EQ(Stored("xieyi"), 1);
    EXPECT_EQ(Stored("yinsi"), 1);
    Click("LoginView.isTongyi");
    Click("LoginView.GameStart");
    EXPECT_TRUE(Yonghu().IsShown());
    EXPECT_FALSE(RunStarted());
}

TEST_F(StartScreenTest, ContinueWithoutARecipeRecordBuildsItFromTheRunsOwnList) {
    Data().StartNewRun();
    Make(kHuman, {-2, 0});
    UserData().peifang->assign({11});
    Data().SaveUserData();
    Entities().Dispose();
    Data().allPeifang = nullptr;
    Launch();
    ASSERT_TRUE(Login().gameagain->ActiveSelf());

    Click("LoginView.GameAgainClick");
    EXPECT_TRUE(RunStarted());
    EXPECT_EQ(CountOnTable(kHuman), 1);
    EXPECT_EQ(*Data().allPeifang->peifang, (RecipeList{11, 10, 13, 20}))
        << "the run's list, then the always-known recipes";
    EXPECT_EQ(Data().allPeifang->peifang, UserData().peifang) << "one list";
}

TEST_F(StartScreenTest, ANewRunKeepsTheRecipesLearntInEarlierRuns) {
    Data().allPeifang->peifang->assign({21});
    Click("LoginView.GameStart");
    // Recipe 21 keeps its place at the front and the four always-known recipes follow it.
    EXPECT_EQ(*Data().allPeifang->peifang, (RecipeList{21, 10, 11, 13, 20}));
}

TEST_F(StartScreenTest, TheSoundSwitchesActOnceHoweverOftenTheViewOpensAndOutliveARestart) {
    AudioManager& audio = *AudioManager::Instance();
    audio.PlayBgm("sound/BGM", true, 0.5f);
    for (int opened = 0; opened < 3; ++opened) {
        Click("LoginView.OpenSettingView");
        EXPECT_TRUE(Settings().musicToggle->IsOn());
        Click("SettingView.CloseView");
    }
    Click("LoginView.OpenSettingView");
    Click("SettingView.musicToggle");
    EXPECT_FALSE(audio.BgmIsPlaying());
    EXPECT_EQ(Stored("music"), 0);
    Click("SettingView.effectToggle");
    EXPECT_EQ(Stored("effect"), 0);
    Click("SettingView.musicToggle");
    EXPECT_TRUE(audio.BgmIsPlaying()) << "effects off leave the music alone";
    EXPECT_EQ(Stored("music"), 1);
    Click("SettingView.CloseView");

    // The next launch finds the switches as they were left.
    Launch();
    Click("LoginView.OpenSettingView");
    EXPECT_FALSE(Settings().effectToggle->IsOn());
    EXPECT_TRUE(Settings().musicToggle->IsOn());
}

} // namespace
