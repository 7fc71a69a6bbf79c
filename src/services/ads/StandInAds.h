#pragma once

#include "platform/Object.h"
#include "services/ads/AdObjects.h"
#include "services/ads/AdService.h"
#include "services/ads/StandInAdService.h"

#include <functional>
#include <memory>

// The stand-in service's ad objects. Each keeps its life record, which the service's routines check,
// so a disposed ad never calls back.

class StandInRewardVideoAd final : public ads::RewardVideoAd,
                                   public std::enable_shared_from_this<StandInRewardVideoAd> {
public:
    StandInRewardVideoAd(StandInAdService& service, ads::AdRequest request)
        : _service(service), _request(std::move(request)) {}

    void Load(std::shared_ptr<ads::IRewardVideoAdLoadListener> listener) override;
    void SetInteractionListener(std::shared_ptr<ads::IRewardVideoInteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override;
    void Dispose() override;

private:
    engine::Ref<StandInAdService> _service;
    ads::AdRequest _request;
    // Shared, so a pending routine can still read the flags after the ad object itself is
    // destroyed.
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    // Handed over when Show is called, so a listener set during playback does not hear that video.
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

/// Calls `loaded` on the listener with the ad once the stand-in's load delay is over, or its OnError.
template <class Listener, class Ad>
void LoadAfterDelay(const engine::Ref<StandInAdService>& service, std::shared_ptr<StandInAdService::AdLife> life,
                    std::shared_ptr<Listener> listener, std::shared_ptr<Ad> self,
                    std::function<void(Listener&, std::shared_ptr<Ad>)> loaded) {
    if (StandInAdService* standIn = service.Get()) {
        standIn->LoadLater(
            std::move(life), [listener, self, loaded] { StandInAdService::Deliver([&] { loaded(*listener, self); }); },
            [listener](int code, ads::AdMessage message) {
                StandInAdService::Deliver([&] { listener->OnError(code, message); });
            });
    }
}

/// Splash and interstitial ads are not drawn: they report being shown and end a few seconds later
/// (`ended`: a splash ad's time runs out, an interstitial closes).
template <class Base, class LoadListener, class InteractionListener>
class StandInShortAd final
    : public Base,
      public std::enable_shared_from_this<StandInShortAd<Base, LoadListener, InteractionListener>> {
public:
    using Loaded = void (LoadListener::*)(std::shared_ptr<Base>);
    using Ended = void (InteractionListener::*)();
    static constexpr float kShownSeconds = 3.0f;

    StandInShortAd(StandInAdService& service, Loaded loaded, Ended ended)
        : _service(service), _loaded(loaded), _ended(ended) {}

    void Load(std::shared_ptr<LoadListener> listener) override {
        LoadAfterDelay<LoadListener, Base>(
            _service, _life, std::move(listener), this->shared_from_this(),
            [loaded = _loaded](LoadListener& l, std::shared_ptr<Base> ad) { (l.*loaded)(ad); });
    }
    void SetInteractionListener(std::shared_ptr<InteractionListener> listener) override {
        _interaction = std::move(listener);
    }
    void Show() override {
        StandInAdService* service = _service.Get();
        auto listener = _interaction;
        if (service == nullptr || !_life->loaded || _life->disposed || !listener) {
            return;
        }
        StandInAdService::Deliver([&] { listener->OnAdShow(); });
        service->After(_life, kShownSeconds,
                       [listener, ended = _ended] { StandInAdService::Deliver([&] { ((*listener).*ended)(); }); });
    }
    void Dispose() override { _life->disposed = true; }

private:
    engine::Ref<StandInAdService> _service;
    Loaded _loaded;
    Ended _ended;
    std::shared_ptr<StandInAdService::AdLife> _life = std::make_shared<StandInAdService::AdLife>();
    std::shared_ptr<InteractionListener> _interaction;
};

using StandInSplashAd = StandInShortAd<ads::SplashAd, ads::ISplashAdLoadListener, ads::ISplashInteractionListener>;
using StandInInterstitialAd =
    StandInShortAd<ads::InterstitialAd, ads::IInterstitialAdLoadListener, ads::IInterstitialAdInteractionListener>;
