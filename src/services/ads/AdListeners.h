/*
 * Declares the callback interfaces through which an advertising service reports back. Each ad kind
 * has a pair: a load listener, told whether the ad arrived or failed, and an interaction listener,
 * told what happens once it is on screen. A separate interface answers action uploads. Loaded ads
 * are handed over as shared pointers, so a listener can keep one beyond the call.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

// What the advertising service calls back. The service may call from any thread; the game's
// implementations hand every call over to the main thread before touching the scene.

namespace ads {

// Forward declarations are enough for the shared pointers below, and they avoid a circular
// include, as AdObjects.h includes this header.
class RewardVideoAd;
class BannerAd;
class SplashAd;
class InterstitialAd;

/// An error message the service may leave out.
using AdMessage = std::optional<std::string>;

class IRewardVideoAdLoadListener {
public:
    virtual ~IRewardVideoAdLoadListener() = default;
    virtual void OnRewardVideoAdCached(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnError(int code, AdMessage message) = 0;
};

class IRewardVideoInteractionListener {
public:
    virtual ~IRewardVideoInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    // The verdict is a flag of its own, so the arrival of this call alone does not mean that the
    // reward is granted.
    virtual void OnRewardVerify(std::shared_ptr<RewardVideoAd> ad, bool rewardVerify, int rewardAmount,
                                std::string rewardName, int code, std::string msg) = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnAdClick() = 0;
};

class IBannerAdLoadListener {
public:
    virtual ~IBannerAdLoadListener() = default;
    virtual void OnBannerAdLoad(std::shared_ptr<BannerAd> ad) = 0;
    virtual void OnError(int code, AdMessage message) = 0;
};

class IBannerInteractionListener {
public:
    virtual ~IBannerInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnAdClick() = 0;
    virtual void OnDownloadClick() = 0;
};

class ISplashAdLoadListener {
public:
    virtual ~ISplashAdLoadListener() = default;
    virtual void OnSplashAdLoad(std::shared_ptr<SplashAd> ad) = 0;
    virtual void OnError(int code, AdMessage message) = 0;
};

// There is no close callback here: the end of a splash is reported as a skip or as its time
// running out.
class ISplashInteractionListener {
public:
    virtual ~ISplashInteractionListener() = default;
    virtual void OnAdSkip() = 0;
    virtual void OnAdTimeOver() = 0;
    virtual void OnAdClick() = 0;
    virtual void OnAdShow() = 0;
};

class IInterstitialAdLoadListener {
public:
    virtual ~IInterstitialAdLoadListener() = default;
    virtual void OnInterstitialAdLoad(std::shared_ptr<InterstitialAd> ad) = 0;
    virtual void OnError(int code, AdMessage message) = 0;
};

class IInterstitialAdInteractionListener {
public:
    virtual ~IInterstitialAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdClose() = 0;
    // Carries neither code nor message, unlike the load listener's error.
    virtual void OnAdError() = 0;
};

/// The answer to an upload of player actions.
class ICustomUserAction {
public:
    virtual ~ICustomUserAction() = default;
    virtual void OnSuccess() = 0;
    virtual void OnError(int code, AdMessage message) = 0;
};

} // namespace ads
