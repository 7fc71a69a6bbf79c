// Reward videos through the facade, the front and the stand-in, on every path the stand-in can take.

#include "AdsFixture.h"
#include "CaseNames.h"

#include "services/ads/TapAdListeners.h"

#include <thread>

namespace {

using Video = StandInAdDisplay::Video;

TEST_F(AdsFixture, ARewardRequestedBeforeInitialisationPlaysOnceReadyAndConfirmsAtTheEnd) {
    Build();
    EXPECT_TRUE(LoggedPart("广告服务尚未初始化")) << "asking for permissions at start-up needs the service";
    facade->LoadReward(kCardEnd, Asking());
    EXPECT_EQ(facade->Step, kCardEnd);
    EXPECT_EQ(front->Step, kCardEnd);
    EXPECT_TRUE(Logged("----"));
    EXPECT_TRUE(Logged("广告服务未初始化，将自动初始化"));
    EXPECT_TRUE(Logged("初始化完毕"));

    Seconds(0.4);
    EXPECT_FALSE(service->IsInited());
    EXPECT_EQ(front->_tapRewardAd, nullptr) << "nothing loads before the service is ready";
    Seconds(0.2);
    EXPECT_TRUE(Logged("初始化成功"));
    EXPECT_TRUE(Logged("广告服务初始化完成"));
    ASSERT_NE(front->_tapRewardAd, nullptr);
    EXPECT_EQ(service->LastRequest().spaceId, 1040908);
    EXPECT_EQ(service->LastRequest().rewardName, "激励视频");
    EXPECT_EQ(service->LastRequest().rewardAmount, 9);

    Seconds(0.3);
    // The stand-in calls back from a thread of its own, as the SDK does.
    EXPECT_TRUE(Logged("RewardVideo素材 Cached 完毕! ad != null: True Thread On MainThread: False"));
    EXPECT_TRUE(Logged("RewardVideo素材 Load 完毕! ad != null: True Thread On MainThread: False"));
    EXPECT_EQ(Video(), Video::Playing);
    EXPECT_TRUE(Logged("RewardVideo OnAdShow"));
    EXPECT_NEAR(service->Display().secondsLeft, 2.0f, 0.25f);

    Seconds(1.5);
    EXPECT_TRUE(dispatched.empty()) << "no reward before the end";
    Seconds(0.6);
    EXPECT_EQ(dispatched, std::vector{kCardEnd});
    EXPECT_EQ(Video(), Video::Rewarded);
    EXPECT_TRUE(Logged("RewardVideo OnVideoComplete"));
    EXPECT_TRUE(
        Logged("RewardVideo OnRewardVerify rewardVerify: True rewardAmount: 9 rewardName: 激励视频 code: 0 msg: "));

    Seconds(0.6);
    EXPECT_EQ(Video(), Video::Hidden) << "the finished video closes itself";
    EXPECT_TRUE(Logged("RewardVideo OnAdClose"));
    EXPECT_EQ(dispatched.size(), 1u);
}

TEST_F(AdsFixture, ASecondRequestBeforeTheFirstPlaysReplacesItsEvent) {
    Build();
    facade->LoadReward(kCardEnd, Asking());
    Seconds(0.6);
    const auto first = front->_tapRewardAd;
    ASSERT_NE(first, nullptr);
    facade->LoadReward(kHumanEnd, Asking());
    EXPECT_NE(front->_tapRewardAd, first) << "the first video was disposed and replaced";
    EXPECT_EQ(front->Step, kHumanEnd);
    Seconds(4);
    EXPECT_EQ(dispatched, std::vector{kHumanEnd}) << "one reward, for the latest request";
}

TEST_F(AdsFixture, ClosingEarlyGivesNoRewardAndTheNextRequestStillWorks) {
    Build();
    facade->LoadReward(kCardEnd, Asking());
    Seconds(1.5);
    ASSERT_EQ(Video(), Video::Playing);
    service->CloseVideo();
    EXPECT_EQ(Video(), Video::Hidden);
    Seconds(3);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(Logged("RewardVideo OnSkippedVideo"));
    EXPECT_TRUE(Logged("RewardVideo OnAdClose"));

    facade->LoadReward(kCardEnd, Asking());
    Seconds(3);
    EXPECT_EQ(dispatched, std::vector{kCardEnd});
}

TEST_F(AdsFixture, ClosingOnceTheRewardIsEarnedKeepsTheReward) {
    Build();
    facade->LoadReward(kCardEnd, Asking());
    Seconds(3.0);
    ASSERT_EQ(Video(), Video::Rewarded);
    service->CloseVideo();
    Seconds(1);
    EXPECT_EQ(dispatched, std::vector{kCardEnd});
    EXPECT_FALSE(Logged("RewardVideo OnSkippedVideo"));
}

// Pairs an outcome with a log line that shows the path was really taken, since the absence of a
// reward alone would also fit a request that did nothing.
struct FailingPath {
    StandInAdOutcome outcome;
    const char* line;
};

void PrintTo(const FailingPath& path, std::ostream* out) {
    *out << StandInAdOutcomeName(path.outcome);
}

class FailingPathTest : public AdsFixture, public ::testing::WithParamInterface<FailingPath> {};

TEST_P(FailingPathTest, GivesNoRewardAndLeavesTheScreenClear) {
    Build(QuickStandIn(GetParam().outcome));
    facade->LoadReward(kCardEnd, Asking());
    Seconds(10);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(Logged(GetParam().line));
    EXPECT_EQ(Video(), Video::Hidden);
}

INSTANTIATE_TEST_SUITE_P(
    StandIn, FailingPathTest,
    ::testing::Values(FailingPath{StandInAdOutcome::ClosedEarly, "RewardVideo OnSkippedVideo"},
                      FailingPath{StandInAdOutcome::LoadError, "加载激励视频错误! 错误 code: 5004 message: no ad fill"},
                      FailingPath{StandInAdOutcome::NeverInitialises, "广告服务未初始化，将自动初始化"}),
    testing_cases::ByLabel());

TEST_F(AdsFixture, ALoadErrorWithoutAMessageSaysNull) {
    StandInAdSettings settings = QuickStandIn(StandInAdOutcome::LoadError);
    settings.errorCode = 40001;
    settings.errorMessage.reset();
    Build(settings);
    facade->LoadReward(kCardEnd, Asking());
    Seconds(2);
    EXPECT_TRUE(Logged("加载激励视频错误! 错误 code: 40001 message: NULL"));
}

TEST_F(AdsFixture, ACallbackFromAnotherThreadReachesTheGameOnTheNextFrame) {
    Build();
    front->Step = kHumanEnd;
    front->_rewardAsker = Asking();
    auto listener = std::make_shared<RewardVideoInteractionListener>(*front);
    std::thread([&] { listener->OnRewardVerify(nullptr, true, 9, "激励视频", 0, ""); }).join();
    EXPECT_TRUE(dispatched.empty()) << "nothing runs on the service's thread";
    runner.Frames(1);
    EXPECT_EQ(dispatched, std::vector{kHumanEnd});
}

TEST_F(AdsFixture, ACallbackForADestroyedFrontIsDropped) {
    Build();
    auto listener = std::make_shared<RewardVideoInteractionListener>(*front);
    // The listener was made while the front lived and outlasts it. Destruction is given one frame
    // to take effect, then the late callback gets two frames in which it could wrongly arrive.
    runner.GetScene().Destroy(front->gameObject());
    runner.Frames(1);
    std::thread([&] { listener->OnRewardVerify(nullptr, true, 9, "激励视频", 0, ""); }).join();
    runner.Frames(2);
    EXPECT_TRUE(dispatched.empty());
}

// The two refusals are told apart by their log lines: first the service is not ready, then, after
// Init and a second of waiting, it is ready but nothing was loaded. Init alone requests no video.
TEST_F(AdsFixture, ShowingBeforeInitialisationOrLoadingIsRefused) {
    Build();
    front->PlayRewardVideoAd();
    EXPECT_TRUE(Logged("广告服务尚未初始化，请先初始化再展示广告"));
    front->Init();
    Seconds(1);
    front->PlayRewardVideoAd();
    EXPECT_TRUE(Logged("激励视频尚未加载，无法展示"));
    EXPECT_EQ(Video(), Video::Hidden);
}

} // namespace
