#pragma once

#include "services/ads/AdListeners.h"

#include <memory>
#include <string_view>

// The ad objects the service hands out, one per load. The game calls them on the main thread only.

namespace ads {

enum class AdKind { RewardVideo, Banner, Splash, Interstitial };

/// The kind's name as the service spells it in its diagnostics.
std::string_view AdKindName(AdKind kind);

class Ad {
public:
    virtual ~Ad() = default;
    virtual AdKind Kind() const = 0;
    /// Takes the ad off the screen if it shows and stops every callback of it; harmless twice.
    virtual void Dispose() = 0;
};

class RewardVideoAd : public Ad {
public:
    AdKind Kind() const final { return AdKind::RewardVideo; }
    virtual void Load(std::shared_ptr<IRewardVideoAdLoadListener> listener) = 0;
    virtual void SetInteractionListener(std::shared_ptr<IRewardVideoInteractionListener> listener) = 0;
    virtual void Show() = 0;
};

class BannerAd : public Ad {
public:
    AdKind Kind() const final { return AdKind::Banner; }
    virtual void Load(std::shared_ptr<IBannerAdLoadListener> listener) = 0;
    /// Where the strip sits: `baseline` 1 is the bottom edge of the screen, `offset` pixels above it.
    virtual void SetPlacement(int baseline, int offset) = 0;
    virtual void SetInteractionListener(std::shared_ptr<IBannerInteractionListener> listener) = 0;
    virtual void Show() = 0;
};

class SplashAd : public Ad {
public:
    AdKind Kind() const final { return AdKind::Splash; }
    virtual void Load(std::shared_ptr<ISplashAdLoadListener> listener) = 0;
    virtual void SetInteractionListener(std::shared_ptr<ISplashInteractionListener> listener) = 0;
    virtual void Show() = 0;
};

class InterstitialAd : public Ad {
public:
    AdKind Kind() const final { return AdKind::Interstitial; }
    virtual void Load(std::shared_ptr<IInterstitialAdLoadListener> listener) = 0;
    virtual void SetInteractionListener(std::shared_ptr<IInterstitialAdInteractionListener> listener) = 0;
    virtual void Show() = 0;
};

} // namespace ads
