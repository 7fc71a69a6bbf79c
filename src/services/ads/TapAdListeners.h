/*
 * Declares the objects through which the advertising service talks back to the front. The load
 * listeners report results and may start the ad, the interaction listeners follow an ad on screen,
 * and the upload answer reports how sending player actions went. They share a base that holds the
 * front reference and the poster, so their callbacks reach the front through one route. The
 * privacy controller stands apart: it returns fixed answers directly and posts nothing.
 */
#pragma once

#include "platform/Object.h"
#include "services/ads/AdListeners.h"
#include "services/ads/AdService.h"
#include "services/ads/PostToMain.h"

#include <functional>
#include <memory>

class TapAdMana;

/// Base of the front's listener objects. The service may call them from any thread, so each callback
/// is handed to the main thread and reaches the front there, if the front still exists.
class TapAdListener {
public:
    // Takes the poster from the front at once, so the front must exist when a listener is built.
    explicit TapAdListener(TapAdMana& front);

    /// The front; resolved on the main thread only.
    engine::Ref<TapAdMana> example;

protected:
    /// Runs `call` on the main thread; `onMainThread` tells whether the service called from it.
    void Relay(std::function<void(TapAdMana& front, bool onMainThread)> call) const;
    /// Logs "KIND CALLBACK" on the main thread.
    void LogCallback(ads::AdKind kind, std::string_view callback) const;

private:
    // Kept in the listener so that a callback on another thread can post without resolving the
    // front.
    PostToMain _post;
};

// A loaded video starts playing from here, provided it is still the front's current one.
class RewardVideoAdLoadListener final : public ads::IRewardVideoAdLoadListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnRewardVideoAdCached(std::shared_ptr<ads::RewardVideoAd> ad) override;
    void OnRewardVideoAdLoad(std::shared_ptr<ads::RewardVideoAd> ad) override;
    void OnError(int code, ads::AdMessage message) override;
};

// The reward hangs on OnRewardVerify alone: completing, skipping or closing the video is merely
// logged.
class RewardVideoInteractionListener final : public ads::IRewardVideoInteractionListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnAdShow() override { LogCallback(ads::AdKind::RewardVideo, "OnAdShow"); }
    void OnAdClose() override { LogCallback(ads::AdKind::RewardVideo, "OnAdClose"); }
    void OnVideoComplete() override { LogCallback(ads::AdKind::RewardVideo, "OnVideoComplete"); }
    void OnVideoError() override { LogCallback(ads::AdKind::RewardVideo, "OnVideoError"); }
    void OnRewardVerify(std::shared_ptr<ads::RewardVideoAd> ad, bool rewardVerify, int rewardAmount,
                        std::string rewardName, int code, std::string msg) override;
    void OnSkippedVideo() override { LogCallback(ads::AdKind::RewardVideo, "OnSkippedVideo"); }
    void OnAdClick() override;
};

// Starts the banner once loaded, unless the front has hidden or replaced it in the meantime.
class BannerAdLoadListener final : public ads::IBannerAdLoadListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnBannerAdLoad(std::shared_ptr<ads::BannerAd> ad) override;
    void OnError(int code, ads::AdMessage message) override;
};

// Logs only; hiding the banner is not driven by these callbacks.
class BannerInteractionListener final : public ads::IBannerInteractionListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnAdShow() override { LogCallback(ads::AdKind::Banner, "OnAdShow"); }
    void OnAdClose() override { LogCallback(ads::AdKind::Banner, "OnAdClose"); }
    void OnAdClick() override { LogCallback(ads::AdKind::Banner, "OnAdClick"); }
    void OnDownloadClick() override { LogCallback(ads::AdKind::Banner, "OnDownloadClick"); }
};

class SplashAdLoadListener final : public ads::ISplashAdLoadListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnSplashAdLoad(std::shared_ptr<ads::SplashAd> ad) override;
    void OnError(int code, ads::AdMessage message) override;
};

// Both endings, skipped or timed out, have the front dispose the splash ad; clicks and the first
// showing are only logged.
class SplashInteractionListener final : public ads::ISplashInteractionListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    /// A splash ad ends when it is skipped or its time runs out.
    void OnAdSkip() override;
    void OnAdTimeOver() override;
    void OnAdClick() override { LogCallback(ads::AdKind::Splash, "OnAdClick"); }
    void OnAdShow() override { LogCallback(ads::AdKind::Splash, "OnAdShow"); }
};

class InterstitialAdLoadListener final : public ads::IInterstitialAdLoadListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnInterstitialAdLoad(std::shared_ptr<ads::InterstitialAd> ad) override;
    void OnError(int code, ads::AdMessage message) override;
};

// Closing is only logged here, whereas the end of a splash ad also disposes it.
class InterstitialAdInteractionListener final : public ads::IInterstitialAdInteractionListener, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    void OnAdShow() override { LogCallback(ads::AdKind::Interstitial, "OnAdShow"); }
    void OnAdClose() override { LogCallback(ads::AdKind::Interstitial, "OnAdClose"); }
    void OnAdError() override { LogCallback(ads::AdKind::Interstitial, "OnAdError"); }
};

/// The answer to the player-action upload.
class CustomUserAction final : public ads::ICustomUserAction, public TapAdListener {
public:
    using TapAdListener::TapAdListener;
    // Both results end as a line of text in the front, and neither retries the upload.
    void OnSuccess() override;
    void OnError(int code, ads::AdMessage message) override;
};

/// Answers the service's privacy questions: every permission refused, no identifier supplied.
class FormalCustomControllerWrapper final : public ads::CustomController {
public:
    explicit FormalCustomControllerWrapper(TapAdMana& front) : example(front) {}

    engine::Ref<TapAdMana> example;

    // The answers are constants that never resolve the front, so they do not depend on the calling
    // thread or on the front still existing.
    bool CanUseLocation() const override { return false; }
    // No value, rather than a pair of zeros, which would read as a real position.
    std::optional<std::pair<double, double>> GetLocation() const override { return std::nullopt; }
    bool CanUsePhoneState() const override { return false; }
    std::string GetDevImei() const override { return ""; }
    bool CanUseWifiState() const override { return false; }
    bool CanUseWriteExternal() const override { return false; }
    std::optional<std::string> GetDevOaid() const override { return std::nullopt; }
    bool Alist() const override { return false; }
    bool CanUseAndroidId() const override { return false; }
    std::optional<std::string> ProvideCustomUserProfile() const override { return std::nullopt; }
};
