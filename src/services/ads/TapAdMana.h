#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/DeploymentSettings.h"
#include "services/ads/AdService.h"
#include "services/ads/PostToMain.h"
#include "services/events/EventEnum.h"
#include "services/requests/Asker.h"

#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

/// The advertising front: initialises the advertising service, loads and shows its ads, hears its
/// callbacks through fresh listener objects and, when a reward video's reward is confirmed, dispatches
/// the requesting view's event on the event bus. The service may call back from any thread; every
/// callback is handed to the main thread first, so the game only ever sees them there.
class TapAdMana final : public engine::Component, public engine::Singleton<TapAdMana> {
public:
    /// The thread that made the front, the main thread; the load callbacks report against it.
    static inline std::thread::id mainThreadId;

    static constexpr int REWARD_VIDEO_ID = 1040908;
    static constexpr int BANNER_ID = 1040909;
    static constexpr int PORTRAIT_SPLASH_ID = 1001560;
    static constexpr int LANDSCAPE_SPLASH_ID = 1001561;
    static constexpr int PORTRAIT_INTERSTITIAL_ID = 1000725;
    static constexpr int LANDSCAPE_INTERSTITIAL_ID = 1001557;

    /// The event to dispatch when the reward video in progress is confirmed.
    EventEnum Step{};
    /// Who asked for the reward video in progress: its load and its reward reach the game only while
    /// that showing stands.
    Asker _rewardAsker;
    std::shared_ptr<ads::RewardVideoAd> _tapRewardAd;
    std::shared_ptr<ads::BannerAd> _tapBannerAd;
    /// Whoever wants the banner now: it shows while one of their showings stands. A dialog opened by
    /// the choice that closes another keeps the banner the closing one lets go of.
    std::vector<Asker> _bannerWishes;
    std::shared_ptr<ads::SplashAd> _tapSplashAd;
    std::shared_ptr<ads::InterstitialAd> _tapInterstitialAd;

    /// `service` must outlive the front; the deployment's ids and secrets go to it at Init.
    TapAdMana(ads::AdService& service, DeploymentSettings deployment)
        : _service(service), _deployment(std::move(deployment)) {}

    void Awake() override;
    void Start() override;
    /// A view hidden without letting go of the banner (its run was left under it) lets go of it here.
    void Update() override;
    void OnDestroy() override;

    void Init();
    void RequestPermission();

    void LoadRewardVideoAd(EventEnum step, Asker asker);
    void LoadBannerAd(Asker asker);
    void LoadSplashAd(bool isHorizontal);
    void LoadInterstitialAd(bool isHorizontal);

    void PlayRewardVideoAd();
    void PlayBannerAd();
    void PlaySplashAd();
    void PlayInterstitialAd();

    /// `asker` lets go of the banner. Unless someone else still wants it, disposes the remembered
    /// banner, which takes it off the screen, and forgets it, so that a load still on its way for it
    /// cannot show it again.
    void HideBanner(const Asker& asker);
    /// Whether the loaded reward video may play: its asker's showing stands. Otherwise the video is
    /// disposed unseen, with a log line.
    bool RewardVideoStillWanted();
    /// Whether the loaded banner may show: someone who wants it still stands. Otherwise it is disposed.
    bool BannerStillWanted();
    /// Disposes the splash ad once it was skipped or its time ran out.
    void DisposeSplash();

    /// The reward was confirmed: dispatches `Step`, if its asker's showing still stands.
    void LoadRewardSuccess();

    /// Writes a diagnostic line for whoever debugs the ads (the log's trace); ShowError writes one that
    /// reports a failure where players and designers read it.
    void ShowText(std::string_view content);
    void ShowError(std::string_view content);

    void OnClickUserActionButton();

    /// How the service's callbacks reach the main thread.
    const PostToMain& Poster() const { return _post; }

private:
    engine::Routine WaitForInitialisation();
    engine::Routine LoadingRewardVideo();
    engine::Routine LoadingBanner();
    engine::Routine LoadingSplash(bool isHorizontal);
    engine::Routine LoadingInterstitial(bool isHorizontal);
    /// Shows `ad` with a fresh interaction listener; refused, with a log line, before initialisation
    /// and when no ad of the kind was loaded.
    template <class Listener, class AdPointer>
    void ShowLoaded(AdPointer& ad, std::string_view kind);
    void StartLoader(engine::Routine loader);
    /// Forgets the wishes whose showing has ended; true when one still stands.
    bool PruneBannerWishes();

    ads::AdService& _service;
    DeploymentSettings _deployment;
    PostToMain _post;
};
