#pragma once

#include "platform/Object.h"
#include "services/ads/AdObjects.h"
#include "services/ads/AdService.h"
#include "services/ads/StandInAdService.h"

#include <memory>

// The stand-in service's ad objects. Each keeps its life record, which the service's routines check,
// so a disposed ad never calls back.

class StandInRewardVideoAd final : public ads::RewardVideoAd, public std::enable_shared_from_this<StandInRewardVideoAd> {
public:
    StandInRewardVideoAd(StandInAdService& service, ads::AdRequest request) : _service(service), _request(std::move(request)) {}

    void Load(std::shared_ptr<ads::IRewardVideoAdLoadListener> listener) override;
    void SetInteractionListener(std::shared_ptr<ads::IRewardVideoInteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override;
    void Dispose() override;

private:
    engine::Ref<StandInAdService> _service;
    ads::AdRequest _request;
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    std::shared_ptr<ads::IRewardVideoInteractionListener> _interaction;
};

class StandInBannerAd final : public ads::BannerAd, public std::enable_shared_from_this<StandInBannerAd> {
public:
    explicit StandInBannerAd(StandInAdService& service) : _service(service) {}

    void Load(std::shared_ptr<ads::IBannerAdLoadListener> listener) override;
    void SetPlacement(int baseline, int offset) override {
        _baseline = baseline;
        _offset = offset;
    }
    void SetInteractionListener(std::shared_ptr<ads::IBannerInteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override;
    void Dispose() override;

private:
    engine::Ref<StandInAdService> _service;
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    std::shared_ptr<ads::IBannerInteractionListener> _interaction;
    int _baseline = 1;
    int _offset = 0;
    bool _shown = false;
};

/// Splash and interstitial ads are not drawn: they report being shown and end after a few seconds.
class StandInSplashAd final : public ads::SplashAd, public std::enable_shared_from_this<StandInSplashAd> {
public:
    explicit StandInSplashAd(StandInAdService& service) : _service(service) {}

    void Load(std::shared_ptr<ads::ISplashAdLoadListener> listener) override;
    void SetInteractionListener(std::shared_ptr<ads::ISplashInteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override;
    void Dispose() override { _life->disposed = true; }

private:
    engine::Ref<StandInAdService> _service;
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    std::shared_ptr<ads::ISplashInteractionListener> _interaction;
};

class StandInInterstitialAd final : public ads::InterstitialAd,
                                    public std::enable_shared_from_this<StandInInterstitialAd> {
public:
    explicit StandInInterstitialAd(StandInAdService& service) : _service(service) {}

    void Load(std::shared_ptr<ads::IInterstitialAdLoadListener> listener) override;
    void SetInteractionListener(std::shared_ptr<ads::IInterstitialAdInteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override;
    void Dispose() override { _life->disposed = true; }

private:
    engine::Ref<StandInAdService> _service;
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    std::shared_ptr<ads::IInterstitialAdInteractionListener> _interaction;
};
