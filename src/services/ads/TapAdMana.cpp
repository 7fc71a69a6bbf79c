#include "services/ads/TapAdMana.h"

#include "platform/Concat.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "services/ads/TapAdListeners.h"
#include "services/events/EventManager.h"

#include <cstdint>

namespace {

ads::AdRequest SlotRequest(int spaceId) {
    ads::AdRequest request;
    request.spaceId = spaceId;
    return request;
}

/// Splash and interstitial requests carry the extra data and user id the service expects.
ads::AdRequest FullScreenRequest(int spaceId) {
    ads::AdRequest request = SlotRequest(spaceId);
    request.extraInfo = "{}";
    request.userId = "123";
    return request;
}

// Takes the pointer by reference so that the caller's member itself becomes null. Dispose is
// called explicitly because the pointer is shared: dropping this reference alone would not end an
// ad that something else still holds. A null pointer is left as it is, so repeated calls do
// nothing.
template <class AdPointer>
void DisposeAndForget(AdPointer& ad) {
    if (ad) {
        ad->Dispose();
        ad.reset();
    }
}

} // namespace

void TapAdMana::Awake() {
    mainThreadId = std::this_thread::get_id();
    // Captures the scene and not this component, so copies of the poster do not depend on the
    // component still existing; the scene must outlive them.
    _post = [scene = &gameObject().scene()](std::function<void()> call) { scene->Post(std::move(call)); };
}

void TapAdMana::Start() {
    RegisterInstance();
    RequestPermission();
}

void TapAdMana::Update() {
    if (!_bannerWishes.empty() && !PruneBannerWishes()) {
        DisposeAndForget(_tapBannerAd);
    }
}

void TapAdMana::OnDestroy() {
    UnregisterInstance();
}

void TapAdMana::Init() {
    const AdDeployment& ad = _deployment.advertising;
    const ads::MediaConfig config{.mediaId = ad.mediaId,
                                  .mediaName = ad.mediaName,
                                  .mediaKey = ad.mediaKey,
                                  .enableDebugLog = false,
                                  .mediaVersion = "1",
                                  .channel = ad.channel,
                                  .clientId = _deployment.accountClientId,
                                  .shakeEnabled = false};
    // The callback holds a copy of the poster and a Ref instead of a raw this. The Ref is resolved
    // inside the posted call, so if the front is destroyed in between, the message is skipped.
    _service.Init(config, std::make_shared<FormalCustomControllerWrapper>(*this),
                  [post = _post, front = engine::Ref<TapAdMana>(*this)] {
                      post([front] {
                          if (TapAdMana* resolved = front.Get()) {
                              resolved->ShowText("初始化成功");
                          }
                      });
                  });
    // Says only that the Init call has returned; completion is reported by the callback above and
    // by IsInited.
    ShowText("初始化完毕");
}

void TapAdMana::RequestPermission() {
    if (!_service.IsInited()) {
        ShowText("广告服务尚未初始化，请先初始化再请求权限");
        return;
    }
    _service.RequestPermissionIfNecessary();
    ShowText("请求权限");
}

void TapAdMana::StartLoader(engine::Routine loader) {
    gameObject().scene().GetRoutines().Start(*this, std::move(loader));
}

// Lets each loader assume an initialised service after its co_await. It returns at once if the
// service is ready; otherwise it calls Init and checks IsInited once per frame, with no time
// limit.
engine::Routine TapAdMana::WaitForInitialisation() {
    if (_service.IsInited()) {
        co_return;
    }
    ShowText("广告服务未初始化，将自动初始化");
    Init();
    while (!_service.IsInited()) {
        co_await engine::NextFrame();
    }
    ShowText("广告服务初始化完成");
}

void TapAdMana::LoadRewardVideoAd(EventEnum step, Asker asker) {
    Step = step;
    _rewardAsker = std::move(asker);
    StartLoader(LoadingRewardVideo());
}

engine::Routine TapAdMana::LoadingRewardVideo() {
    co_await WaitForInitialisation();
    DisposeAndForget(_tapRewardAd);
    if (!_rewardAsker.Reaches("the advertising service's start")) {
        co_return;
    }
    ads::AdRequest request = SlotRequest(REWARD_VIDEO_ID);
    request.rewardName = "激励视频";
    request.rewardAmount = 9;
    _tapRewardAd = _service.CreateRewardVideoAd(request);
    _tapRewardAd->Load(std::make_shared<RewardVideoAdLoadListener>(*this));
}

void TapAdMana::LoadBannerAd(Asker asker) {
    _bannerWishes.push_back(std::move(asker));
    StartLoader(LoadingBanner());
}

bool TapAdMana::PruneBannerWishes() {
    std::erase_if(_bannerWishes, [](const Asker& wish) { return !wish.Stands(); });
    return !_bannerWishes.empty();
}

engine::Routine TapAdMana::LoadingBanner() {
    co_await WaitForInitialisation();
    if (!PruneBannerWishes()) {
        co_return;
    }
    DisposeAndForget(_tapBannerAd);
    _tapBannerAd = _service.CreateBannerAd(SlotRequest(BANNER_ID));
    _tapBannerAd->Load(std::make_shared<BannerAdLoadListener>(*this));
}

void TapAdMana::LoadSplashAd(bool isHorizontal) {
    StartLoader(LoadingSplash(isHorizontal));
}

engine::Routine TapAdMana::LoadingSplash(bool isHorizontal) {
    co_await WaitForInitialisation();
    DisposeAndForget(_tapSplashAd);
    // The orientation is fixed at load time; PlaySplashAd shows whichever one was loaded, so a
    // change of orientation needs a new load.
    _tapSplashAd = _service.CreateSplashAd(FullScreenRequest(isHorizontal ? LANDSCAPE_SPLASH_ID : PORTRAIT_SPLASH_ID));
    _tapSplashAd->Load(std::make_shared<SplashAdLoadListener>(*this));
}

void TapAdMana::LoadInterstitialAd(bool isHorizontal) {
    StartLoader(LoadingInterstitial(isHorizontal));
}

engine::Routine TapAdMana::LoadingInterstitial(bool isHorizontal) {
    co_await WaitForInitialisation();
    DisposeAndForget(_tapInterstitialAd);
    _tapInterstitialAd = _service.CreateInterstitialAd(
        FullScreenRequest(isHorizontal ? LANDSCAPE_INTERSTITIAL_ID : PORTRAIT_INTERSTITIAL_ID));
    _tapInterstitialAd->Load(std::make_shared<InterstitialAdLoadListener>(*this));
}

template <class Listener, class AdPointer>
void TapAdMana::ShowLoaded(AdPointer& ad, std::string_view kind) {
    if (!_service.IsInited()) {
        ShowText("广告服务尚未初始化，请先初始化再展示广告");
        return;
    }
    // The pointer stays null while a loader is still waiting for the service, and again after the
    // ad has been disposed.
    if (!ad) {
        ShowError(engine::Concat(kind, "尚未加载，无法展示"));
        return;
    }
    // Attached before Show so that events raised while the ad opens already have a listener.
    ad->SetInteractionListener(std::make_shared<Listener>(*this));
    ad->Show();
}

void TapAdMana::PlayRewardVideoAd() {
    ShowLoaded<RewardVideoInteractionListener>(_tapRewardAd, "激励视频");
}

void TapAdMana::PlayBannerAd() {
    // Placement is set before the banner is shown. A missing banner is only skipped here, since
    // ShowLoaded reports it.
    if (_tapBannerAd) {
        _tapBannerAd->SetPlacement(1, 0);
    }
    ShowLoaded<BannerInteractionListener>(_tapBannerAd, "Banner");
}

void TapAdMana::PlaySplashAd() {
    ShowLoaded<SplashInteractionListener>(_tapSplashAd, "开屏广告");
}

void TapAdMana::PlayInterstitialAd() {
    ShowLoaded<InterstitialAdInteractionListener>(_tapInterstitialAd, "插屏广告");
}

void TapAdMana::HideBanner(const Asker& asker) {
    std::erase_if(_bannerWishes, [&asker](const Asker& wish) { return wish.Name() == asker.Name(); });
    if (PruneBannerWishes()) {
        ShowText(engine::Concat("the banner stays for ", _bannerWishes.back().Name()));
        return;
    }
    DisposeAndForget(_tapBannerAd);
}

bool TapAdMana::RewardVideoStillWanted() {
    if (_rewardAsker.Reaches("the loaded reward video")) {
        return true;
    }
    DisposeAndForget(_tapRewardAd);
    return false;
}

bool TapAdMana::BannerStillWanted() {
    if (PruneBannerWishes()) {
        return true;
    }
    ShowText("the loaded banner came after every dialog that wanted it closed: dropped");
    DisposeAndForget(_tapBannerAd);
    return false;
}

void TapAdMana::DisposeSplash() {
    DisposeAndForget(_tapSplashAd);
}

void TapAdMana::LoadRewardSuccess() {
    if (!_rewardAsker.Reaches("the reward video's reward")) {
        return;
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->DispatchEvent(Step);
    }
}

void TapAdMana::ShowText(std::string_view content) {
    engine::Log::Trace(content);
}

void TapAdMana::ShowError(std::string_view content) {
    engine::Log::Write(content);
}

void TapAdMana::OnClickUserActionButton() {
    const std::int64_t now = engine::MillisecondsSince1970();
    std::vector<ads::UserAction> actions;
    for (int i = 0; i < 3; ++i) {
        actions.push_back({.actionType = i, .actionTime = now, .amount = i * 1000, .winStatus = i == 1 ? 1 : 0});
    }
    _service.UploadUserActions(std::move(actions), std::make_shared<CustomUserAction>(*this));
}
