// The banner, the request of every ad kind, the configuration handed to the service and the
// player-action upload.

#include "AdsFixture.h"

#include "services/ads/TapAdListeners.h"

#include <thread>

namespace {

TEST_F(AdsFixture, TheBannerShowsOnceLoadedAndGoesWithCloseBanner) {
    Build();
    facade->CloseBanner(Asking());
    EXPECT_FALSE(service->Display().banner) << "closing with no banner ever loaded does nothing";

    facade->OpenBanner(Asking());
    Seconds(1);
    EXPECT_EQ(service->LastRequest().spaceId, 1040909);
    EXPECT_TRUE(service->Display().banner);
    EXPECT_TRUE(Logged("Banner广告 Loaded 完毕! ad != null: True Thread On MainThread: False"));
    EXPECT_TRUE(Logged("Banner OnAdShow"));

    facade->CloseBanner(Asking());
    EXPECT_FALSE(service->Display().banner);
    EXPECT_EQ(front->_tapBannerAd, nullptr);
}

TEST_F(AdsFixture, OpeningTheBannerTwiceReplacesTheFirst) {
    Build();
    facade->OpenBanner(Asking());
    Seconds(1);
    const auto first = front->_tapBannerAd;
    facade->OpenBanner(Asking());
    EXPECT_NE(front->_tapBannerAd, first);
    Seconds(1);
    EXPECT_TRUE(service->Display().banner) << "the fresh banner shows in place of the first";
    facade->CloseBanner(Asking());
    EXPECT_FALSE(service->Display().banner);
}

TEST_F(AdsFixture, ABannerClosedWhileLoadingStaysOffTheScreen) {
    Build();
    front->Init();
    Seconds(1);
    facade->OpenBanner(Asking());
    facade->CloseBanner(Asking());
    Seconds(1);
    EXPECT_FALSE(service->Display().banner);
}

TEST_F(AdsFixture, ABannerClosedWhileTheServiceStartsIsNeverShown) {
    Build();
    facade->OpenBanner(Asking());
    facade->CloseBanner(Asking());
    Seconds(2);
    EXPECT_FALSE(service->Display().banner) << "a dialog closed at once must not leave the banner over the shop";
    facade->OpenBanner(Asking());
    Seconds(1);
    EXPECT_TRUE(service->Display().banner) << "opening again after the close shows it";
}

TEST_F(AdsFixture, ABannerLoadErrorIsOnlyLogged) {
    Build(QuickStandIn(StandInAdOutcome::LoadError));
    facade->OpenBanner(Asking());
    Seconds(2);
    EXPECT_TRUE(Logged("加载Banner错误! 错误 code: 5004 message: no ad fill"));
    EXPECT_FALSE(service->Display().banner);
}

TEST_F(AdsFixture, SplashAndInterstitialRequestsPickTheirSlotByOrientation) {
    Build();
    // Started in advance, so the loads below reach a running service.
    front->Init();
    Seconds(1);
    const struct {
        std::function<void()> load;
        int spaceId;
    } cases[] = {
        {[&] { front->LoadSplashAd(false); }, 1001560},
        {[&] { front->LoadSplashAd(true); }, 1001561},
        {[&] { front->LoadInterstitialAd(false); }, 1000725},
        {[&] { front->LoadInterstitialAd(true); }, 1001557},
    };
    for (const auto& c : cases) {
        c.load();
        // Read straight after the call, with no time passing, because the service records the
        // request at once and the next case overwrites it.
        EXPECT_EQ(service->LastRequest().spaceId, c.spaceId);
        EXPECT_EQ(service->LastRequest().extraInfo, "{}");
        EXPECT_EQ(service->LastRequest().userId, "123");
    }
    Seconds(1);
    EXPECT_TRUE(Logged("Splash广告 Loaded 完毕! ad != null: True Thread On MainThread: False"));
    EXPECT_TRUE(Logged("Interstitial广告 Loaded 完毕! ad != null: True Thread On MainThread: False"));

    front->PlaySplashAd();
    // Nothing closes the ad here. It has to run out by itself, and the front must then let go of
    // it.
    Seconds(4);
    EXPECT_TRUE(Logged("Splash OnAdTimeOver"));
    EXPECT_EQ(front->_tapSplashAd, nullptr) << "a splash ad whose time ran out is disposed";
}

TEST_F(AdsFixture, InitialisationHandsTheDeploymentToTheServiceAndNoSecretToTheLog) {
    DeploymentSettings deployment = StandInDeployment();
    deployment.advertising = {.mediaId = 1009434,
                              .mediaName = "修仙卡牌",
                              .mediaKey = SecretText(std::string(64, 'k')),
                              .channel = "example-store"};
    deployment.accountClientId = SecretText("clientid1234567890");
    Build(QuickStandIn(), deployment);
    facade->LoadReward(kCardEnd, Asking());
    facade->OpenBanner(Asking());
    front->OnClickUserActionButton();
    Seconds(4);
    ASSERT_EQ(dispatched.size(), 1u);

    const ads::MediaConfig& config = service->Config();
    EXPECT_EQ(config.mediaId, 1009434);
    EXPECT_EQ(config.mediaName, "修仙卡牌");
    EXPECT_EQ(config.mediaKey.Reveal(), std::string(64, 'k'));
    EXPECT_FALSE(config.enableDebugLog);
    EXPECT_EQ(config.mediaVersion, "1");
    EXPECT_EQ(config.channel, "example-store");
    EXPECT_EQ(config.clientId.Reveal(), "clientid1234567890");
    EXPECT_FALSE(config.shakeEnabled);
    EXPECT_FALSE(LoggedPart(std::string(64, 'k').substr(0, 16)));
    EXPECT_FALSE(LoggedPart("clientid1234567890"));
}

TEST_F(AdsFixture, ThePlayerActionUploadSendsThreeActions) {
    Build();
    // Sent before Init, so the service refuses it, which is logged as a failure with code -1.
    front->OnClickUserActionButton();
    Seconds(0.1);
    EXPECT_TRUE(Logged("上报失败 code: -1 message: not initialised"));
    front->Init();
    Seconds(1);
    front->OnClickUserActionButton();
    Seconds(0.1);
    EXPECT_TRUE(Logged("上报成功"));
    const auto& actions = service->LastUserActions();
    ASSERT_EQ(actions.size(), 3u);
    // The three actions differ by their index: types 0, 1, 2 and amounts 0, 1000, 2000, with the
    // win status set only on the middle one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actions[i].actionType, i);
        EXPECT_EQ(actions[i].amount, i * 1000);
        EXPECT_EQ(actions[i].winStatus, i == 1 ? 1 : 0);
        // A time in seconds would be near 1.7 thousand million and fail this bound.
        EXPECT_GT(actions[i].actionTime, 1'600'000'000'000) << "milliseconds since 1970";
    }
}

} // namespace

namespace {

// The ads are created directly on the service, so the front holds no reference to them. Their load
// callbacks must then be recognised as outdated: neither ad is shown, and the video leaves a line
// in the log.
TEST_F(AdsFixture, ALoadThatArrivesForAnAdNoLongerRememberedShowsNothing) {
    Build();
    front->Init();
    Seconds(1);
    // Loads whose callbacks were on their way when the banner was hidden or the video replaced.
    auto banner = service->CreateBannerAd({});
    auto video = service->CreateRewardVideoAd({});
    auto bannerListener = std::make_shared<BannerAdLoadListener>(*front);
    auto videoListener = std::make_shared<RewardVideoAdLoadListener>(*front);
    // The callbacks are called from another thread, as the log lines of real loads report. Joining
    // makes sure both have arrived before simulated time goes on.
    std::thread([&] {
        bannerListener->OnBannerAdLoad(banner);
        videoListener->OnRewardVideoAdLoad(video);
    }).join();
    Seconds(1);
    EXPECT_FALSE(service->Display().banner);
    EXPECT_EQ(Video(), StandInAdDisplay::Video::Hidden);
    EXPECT_TRUE(Logged("激励视频已被新的请求替换，不再播放"));
    EXPECT_FALSE(Logged("Banner OnAdShow"));
}

} // namespace
