#include "CaseNames.h"
#include "HudFixture.h"

#include "data/GameIds.h"
#include "flow/TableScene.h"
#include "flow/shop/PackShop.h"
#include "platform/Routines.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UiLayout.h"
#include "ui/UiWidgets.h"

#include <optional>

namespace {

// One case: a remaining time in seconds and the exact text it must give.
struct TimeText {
    int seconds;
    const char* text;
};

void PrintTo(const TimeText& t, std::ostream* out) {
    *out << t.seconds << " s";
}

class RemainingTime : public testing::TestWithParam<TimeText> {};

TEST_P(RemainingTime, ReadsAsMinutesOrHours) {
    EXPECT_EQ(GameView::TimeToText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, RemainingTime,
                         testing::Values(TimeText{61, "1:01"}, TimeText{60, "1:00"}, TimeText{59, "0:59"},
                                         TimeText{7, "0:07"}, TimeText{0, "0:00"}, TimeText{605, "10:05"},
                                         TimeText{3599, "59:59"}, TimeText{3600, "01:00:00"},
                                         TimeText{3725, "01:02:05"}, TimeText{36000, "10:00:00"}, TimeText{-1, "0:00"}),
                         testing_cases::ByLabel());

using GameViewTest = HudTest;

TEST_F(GameViewTest, CountdownTicksAtOnceThenEverySecondAndFreezesTheGameAtZero) {
    User& user = UserData();
    const int full = user.nowYearAllTime;
    // Init takes the first tick without waiting a second, so a year of 60 s would already stand at
    // 59.
    EXPECT_EQ(user.yearTime, full - 1);
    EXPECT_EQ(Hud().yearText->text, "第1年");
    EXPECT_EQ(Hud().timeText->text, GameView::TimeToText(full - 1));
    Seconds(1);
    EXPECT_EQ(user.yearTime, full - 2);
    // The bar fills with the time used up: after two ticks that is full - (full - 2) = 2 out of
    // full.
    EXPECT_FLOAT_EQ(Hud().loading->FillAmount(), 2.0f / static_cast<float>(full));

    // Shortens the year in place. The running countdown works on this field, so two more ticks
    // bring it to zero.
    user.yearTime = 2;
    Seconds(2);
    EXPECT_EQ(user.yearTime, 0);
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 0);
    EXPECT_TRUE(Controll().isYearChange);
    // Stopped time alone would hold the count. With time running again, an unchanged yearTime
    // shows that the countdown itself has ended.
    runner.SetTimeScale(1);
    Seconds(3);
    EXPECT_EQ(user.yearTime, 0) << "the countdown stops at the year's end";
}

TEST_F(GameViewTest, NextYearRestartsTheCountdownWithTheYearsLengthAndSaves) {
    UserData().yearTime = 1;
    Seconds(1);
    ASSERT_TRUE(Controll().isYearChange);
    // NextYear reads the year but does not raise it, so the test does that by hand.
    UserData().year = 2;
    Hud().NextYear();
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
    EXPECT_FALSE(Controll().isYearChange);
    EXPECT_EQ(UserData().yearTime, Data().GetYearTime(2) - 1);
    EXPECT_TRUE(store->HasKey(DataManager::kUserKey));
    EXPECT_EQ(Hud().yearText->text, "第2年");
}

TEST_F(GameViewTest, YearEndPlaysTheBannerFeedsAndStartsTheNextYearsCountdown) {
    // The human gives the feeding step one person to feed, which the 0.5 s in the timing below
    // counts on; the food is there to feed them.
    Make(kHuman);
    Make(kFood);
    UserData().yearTime = 1;
    Seconds(1);
    ASSERT_TRUE(Controll().isYearChange);
    EXPECT_TRUE(Banner().IsShown());
    EXPECT_EQ(Banner().showText, "第1年");
    // Banner 2.1 s, one human fed 0.5 s, the new year's banner 2.1 s, all in real time.
    Seconds(4.8);
    EXPECT_EQ(UserData().year, 2);
    EXPECT_FALSE(Controll().isYearChange);
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
    EXPECT_EQ(Hud().yearText->text, "第2年");
    // The sequence takes 2.1 + 0.5 + 2.1 = 4.7 s. At 4.8 s the new year is 0.1 s old, so its
    // immediate tick is done and the next is not yet due.
    EXPECT_EQ(UserData().yearTime, Data().GetYearTime(2) - 1);
}

// Pausing and the year's end both set the time scale to 0, so the pace to return to cannot be read
// back from it. It has to be held separately, and this test passes through both stops at 3x.
TEST_F(GameViewTest, TheChosenSpeedHoldsAcrossAPauseAndAYearEnd) {
    engine::Time& time = runner.GetScene().GetTime();
    Click("GameView.speedBtn");
    EXPECT_EQ(time.timeScale, 2);
    Click("GameView.speedBtn");
    EXPECT_EQ(time.timeScale, 3);
    EXPECT_EQ(Hud().speedText->text, "3×");
    Click("GameView.stopBtn");
    EXPECT_EQ(time.timeScale, 0);
    Click("PauseView.AgainClick");
    EXPECT_EQ(time.timeScale, 3) << "resumed at the chosen speed";

    Make(kHuman);
    Make(kFood);
    UserData().yearTime = 1;
    // At 3x the last tick comes in under a second of real time, so the year-end sequence is
    // already under way when this returns. The new year's countdown may therefore have ticked more
    // than once by the checks below.
    Seconds(1);
    ASSERT_TRUE(Controll().isYearChange);
    Seconds(4.8);
    EXPECT_EQ(UserData().year, 2);
    EXPECT_EQ(time.timeScale, 3) << "the new year runs at the chosen speed";
    Click("GameView.speedBtn");
    EXPECT_EQ(time.timeScale, 1) << "after 3x comes 1x";
    EXPECT_EQ(Hud().speedText->text, "1×");
}

TEST_F(GameViewTest, TheChosenSpeedIsKeptForTheNextSessionAndItsNewRunStartsAtIt) {
    Click("GameView.speedBtn");
    Click("GameView.speedBtn");
    EXPECT_EQ(store->GetInt(GameControll::kSpeedKey), 3);

    // The next session's controller reads the store before its run begins.
    Controll().gameSpeed = 1;
    Controll().RestoreChosenSpeed(*store);
    Hud().Init();
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 3);
    EXPECT_EQ(Hud().speedText->text, "3×");

    // The stored settings are outside input: anything but a pace the button offers counts as 1x.
    const struct {
        std::optional<int> stored;
        float speed;
    } cases[] = {{2, 2}, {std::nullopt, 1}, {0, 1}, {4, 1}, {-3, 1}};
    for (const auto& c : cases) {
        const std::string key(GameControll::kSpeedKey);
        ASSERT_TRUE(store
                        ->Commit(c.stored ? engine::SettingsWrite().SetInt(key, *c.stored)
                                          : engine::SettingsWrite().Delete(key))
                        .Ok());
        Controll().RestoreChosenSpeed(*store);
        EXPECT_EQ(Controll().gameSpeed, c.speed) << c.stored.value_or(-999);
    }
    store->SetString(GameControll::kSpeedKey, "fast");
    Controll().RestoreChosenSpeed(*store);
    EXPECT_EQ(Controll().gameSpeed, 1) << "a text";
}

TEST_F(GameViewTest, HiddenHudKeepsTheYearStill) {
    const int left = UserData().yearTime;
    Hud().HideView();
    Seconds(3);
    EXPECT_EQ(UserData().yearTime, left);
    // Hiding the HUD's object by any path stops its countdown, which belongs to it.
    Hud().ShowView();
    // Init goes on from the time left instead of refilling the year, and its immediate tick takes
    // one second: 59 left becomes 58. That accounts for the left - 1 below; the 3 s with the
    // parent inactive take nothing more.
    Hud().Init();
    Hud().gameObject().Parent()->SetActive(false);
    Seconds(3);
    EXPECT_EQ(UserData().yearTime, left - 1);
}

TEST_F(GameViewTest, TaskDoneAheadOfItsTurnShowsItsClaimWhenTheChainGetsThere) {
    // Chain of the board fixture: 101 (reward 3), then 120 and 121, made by the product of A and B.
    EXPECT_EQ(Hud().yindaoInfo->text, "买一个卡包\n奖励：灵石X3");
    EXPECT_FALSE(Hud().getBtn->gameObject().ActiveSelf());
    // The task is recorded as done, but the panel follows nowTaskid, which is still 101, so no
    // claim appears.
    Data().AddOverTask(120);
    EXPECT_FALSE(Hud().getBtn->gameObject().ActiveSelf());

    Data().AddOverTask(101);
    EXPECT_TRUE(Hud().getBtn->gameObject().ActiveSelf());
    const int stones = UserData().good3;
    Click("GameView.getBtn");
    EXPECT_EQ(UserData().good3, stones + 3);
    EXPECT_EQ(Hud().goodNum3->text, std::to_string(stones + 3));
    EXPECT_EQ(UserData().nowTaskid, 102);
    EXPECT_EQ(UserData().getTaskid, std::vector<int>{102});
    // No row 102: the chain shows nothing until the content has one.
    EXPECT_EQ(Hud().yindaoInfo->text, "");
    EXPECT_FALSE(Hud().getBtn->gameObject().ActiveSelf());

    // Steps over the gap in the ids by hand. Task 120 was recorded as done earlier, so SetTaskInfo
    // offers its claim without another AddOverTask.
    UserData().nowTaskid = 120;
    Hud().SetTaskInfo();
    EXPECT_TRUE(Hud().getBtn->gameObject().ActiveSelf());
}

TEST_F(GameViewTest, CountersShowFoodCardsAndStonesWithTheirColours) {
    Make(kHuman);
    Make(kFood);
    Hud().SetGoods();
    const int need = Controll().GetNeedfood();
    const int held = Controll().GetHasfood();
    ASSERT_GT(held, 0);
    EXPECT_EQ(Hud().goodNum1->text, std::string(held < need ? "<color=#C83434>" : "<color=#58B64E>") + "需" +
                                        std::to_string(need) + "/有" + std::to_string(held) + "</color>");
    EXPECT_EQ(Hud().goodNum2->text, "<color=#58B64E>2/" + std::to_string(Data().GetYearCard(1)) + "</color>");
    EXPECT_EQ(Hud().goodNum3->text, "10");
}

TEST_F(GameViewTest, PauseButtonStopsAndRestartsTime) {
    Click("GameView.stopBtn");
    EXPECT_TRUE(Hud().isPause);
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 0);
    EXPECT_TRUE(Hud().stopOff->ActiveSelf());
    EXPECT_FALSE(Hud().stopOn->ActiveSelf());
    // The pause dialog covers the HUD; its resume button toggles the HUD back.
    Click("PauseView.AgainClick");
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
    EXPECT_TRUE(Hud().stopOn->ActiveSelf());
}

TEST_F(GameViewTest, BuyingFromTheShopListPlacesAPackOrSaysThereAreTooFewStones) {
    ASSERT_EQ(Hud().GameGoodIcons.size(), Data().D_bagPrice.Sheet1.size());
    // Exactly the price of the first entry: one click brings the stones to 0, and the second click
    // cannot be paid.
    UserData().good3 = 3;
    Click("GameView.GameGoodIcons[0]");
    EXPECT_EQ(UserData().good3, 0);
    EXPECT_EQ(Hud().goodNum3->text, "0");
    EXPECT_EQ(PackShop::Instance()->BagIcons.size(), 1u);
    EXPECT_TRUE(Hud().getBtn->gameObject().ActiveSelf()) << "placing the first pack completes task 101";
    Click("GameView.GameGoodIcons[0]");
    EXPECT_TRUE(Toast().IsShown());
    EXPECT_EQ(Toast().tipText->text, "灵石不足");
    EXPECT_EQ(PackShop::Instance()->BagIcons.size(), 1u);
}

TEST_F(GameViewTest, ShopEntriesAreMadeOnceAndReusedByTheNextRun) {
    const std::vector<engine::Ref<GameGoodIcon>> first = Hud().GameGoodIcons;
    Hud().Init();
    // Compares references, so the second Init must leave the very same entries in the list, in the
    // same order and number.
    EXPECT_EQ(Hud().GameGoodIcons, first);
}

/// Every button is big enough for a finger, and no part of the HUD lies over the sell zone or a pack spot.
TEST_F(GameViewTest, ButtonsAreFingerSizedAndTheHudLeavesTheSellZoneAndPackSpotsFree) {
    UserData().nowTaskid = 101;
    Data().AddOverTask(101);
    engine::Scene& scene = runner.GetScene();
    const engine::Camera& camera = scene.GetCamera();
    const auto screenRect = [&](engine::Vec2 centre, engine::Vec2 size) {
        const engine::Vec2 a = camera.WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2, 0});
        const engine::Vec2 b = camera.WorldToScreen({centre.x + size.x / 2, centre.y - size.y / 2, 0});
        return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    std::vector<engine::Rect> keepFree{screenRect(kSellZoneCentre, kSellZoneSize)};
    for (const engine::Vec3& spot : PackShop::Instance()->bagpos) {
        keepFree.push_back(screenRect(spot.XY(), {1.1f, 1.3f}));
        EXPECT_TRUE(keepFree.back().Intersect(keepFree.front()).Empty()) << "a pack spot lies on the sell zone";
    }
    int buttons = 0;
    engine::WalkCanvas(*Hud().gameObject().Parent()->GetComponent<engine::Canvas>(), camera,
                       [&](const engine::UiNode& node) {
                           if (node.object->GetComponent<engine::Selectable>() != nullptr) {
                               ++buttons;
                               EXPECT_GE(node.rect.w, ui::kMinTouchTarget) << node.object->name;
                               EXPECT_GE(node.rect.h, ui::kMinTouchTarget) << node.object->name;
                           }
                           const bool drawn = node.object->GetComponent<engine::Image>() != nullptr ||
                                              (node.object->GetComponent<engine::Label>() != nullptr &&
                                               !node.object->GetComponent<engine::Label>()->text.empty());
                           for (const engine::Rect& free : keepFree) {
                               if (drawn) {
                                   EXPECT_TRUE(node.rect.Intersect(free).Empty())
                                       << node.object->name << " covers part of the sell zone or a pack spot";
                               }
                           }
                       });
    // Pause, speed, recipe book, the task claim and the shop entries.
    EXPECT_EQ(buttons, 4 + static_cast<int>(Hud().GameGoodIcons.size()));
}

TEST_F(GameViewTest, SecondToastWithinItsTimeReplacesTheFirstAndShowsForAFullSpell) {
    Toast().ShowView("第一条");
    Seconds(0.3);
    Toast().ShowView("第二条");
    // The second call starts the toast over: its growth begins again at kStartScale.
    EXPECT_EQ(Toast().tipTrans->GetLocalScale().x, CommonTip::kStartScale);
    // Now 0.85 s after the first toast and 0.55 s after the second. The checks put a toast's life
    // between 0.55 and 0.65 s, so a timer left over from the first would have hidden the second by
    // now.
    Seconds(0.55);
    EXPECT_TRUE(Toast().IsShown());
    EXPECT_EQ(Toast().tipText->text, "第二条");
    EXPECT_FLOAT_EQ(Toast().tipTrans->GetLocalScale().x, 1);
    Seconds(0.1);
    EXPECT_FALSE(Toast().IsShown());
}

TEST_F(GameViewTest, ToastStandsStillWhileTimeDoes) {
    runner.SetTimeScale(0);
    Toast().ShowView("播放失败");
    Seconds(2);
    EXPECT_TRUE(Toast().IsShown());
    EXPECT_EQ(Toast().tipTrans->GetLocalScale().x, CommonTip::kStartScale);
    runner.SetTimeScale(1);
    // None of the 2 s at time scale 0 counted, so the toast still has its full life ahead and ends
    // within 0.7 s.
    Seconds(0.7);
    EXPECT_FALSE(Toast().IsShown());
}

TEST_F(GameViewTest, YearBannerTypesAThreeCharacterYearIn2Point1SecondsOfRealTime) {
    runner.SetTimeScale(0);
    Banner().ShowView("第1年", false);
    EXPECT_EQ(Banner().tipText->text, "结算");
    const engine::RoutineHandle typing = runner.GetScene().GetRoutines().Start(Banner(), Banner().StartText());
    // The limit counts characters, not bytes: the year text has 3 characters but takes 7 bytes in
    // UTF-8.
    EXPECT_EQ(Banner().yearText->maxVisibleCharacters, 0);
    Seconds(0.16);
    EXPECT_EQ(Banner().yearText->maxVisibleCharacters, 1);
    // Brings the total to 2.05 s, shortly before the end at 2.1 s; the 0.06 s after the checks
    // make it 2.11 s.
    Seconds(2.05 - 0.16);
    EXPECT_TRUE(Banner().IsShown());
    EXPECT_EQ(Banner().yearText->maxVisibleCharacters, 3);
    Seconds(0.06);
    EXPECT_FALSE(Banner().IsShown());
    EXPECT_FALSE(runner.GetScene().GetRoutines().IsRunning(typing));
    Banner().ShowView("第2年", true);
    EXPECT_EQ(Banner().tipText->text, "新的一年开始了");
}

} // namespace
