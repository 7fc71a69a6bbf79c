#include "services/ads/StandInAds.h"

namespace {

// How long the undrawn splash and interstitial ads last.
constexpr float kShortAdSeconds = 3.0f;

template <class Listener>
std::function<void(int, ads::AdMessage)> ReportError(std::shared_ptr<Listener> listener) {
    return [listener](int code, ads::AdMessage message) {
        StandInAdService::Deliver([&] { listener->OnError(code, message); });
    };
}

} // namespace

void StandInRewardVideoAd::Load(std::shared_ptr<ads::IRewardVideoAdLoadListener> listener) {
    if (StandInAdService* service = _service.Get()) {
        auto self = shared_from_this();
        service->LoadLater(
            _life,
            [listener, self] {
                StandInAdService::Deliver([&] {
                    listener->OnRewardVideoAdCached(self);
                    listener->OnRewardVideoAdLoad(self);
                });
            },
            ReportError(listener));
    }
}

void StandInRewardVideoAd::Show() {
    StandInAdService* service = _service.Get();
    if (service == nullptr || !_life->loaded || _life->disposed) {
        // The SDK reports a video shown before it loaded as a video error.
        if (auto listener = _interaction) {
            StandInAdService::Deliver([&] { listener->OnVideoError(); });
        }
        return;
    }
    service->PlayVideo(_life, shared_from_this(), _request, _interaction);
}

void StandInRewardVideoAd::Dispose() {
    _life->disposed = true;
    if (StandInAdService* service = _service.Get()) {
        service->DropVideo(_life);
    }
}

void StandInBannerAd::Load(std::shared_ptr<ads::IBannerAdLoadListener> listener) {
    if (StandInAdService* service = _service.Get()) {
        auto self = shared_from_this();
        service->LoadLater(
            _life, [listener, self] { StandInAdService::Deliver([&] { listener->OnBannerAdLoad(self); }); },
            ReportError(listener));
    }
}

void StandInBannerAd::Show() {
    StandInAdService* service = _service.Get();
    if (service == nullptr || !_life->loaded || _life->disposed) {
        return;
    }
    _shown = true;
    service->SetBanner(true);
    if (auto listener = _interaction) {
        StandInAdService::Deliver([&] { listener->OnAdShow(); });
    }
}

void StandInBannerAd::Dispose() {
    _life->disposed = true;
    if (StandInAdService* service = _service.Get(); service != nullptr && _shown) {
        _shown = false;
        service->SetBanner(false);
    }
}

void StandInSplashAd::Load(std::shared_ptr<ads::ISplashAdLoadListener> listener) {
    if (StandInAdService* service = _service.Get()) {
        auto self = shared_from_this();
        service->LoadLater(
            _life, [listener, self] { StandInAdService::Deliver([&] { listener->OnSplashAdLoad(self); }); },
            ReportError(listener));
    }
}

void StandInSplashAd::Show() {
    StandInAdService* service = _service.Get();
    auto listener = _interaction;
    if (service == nullptr || !_life->loaded || _life->disposed || !listener) {
        return;
    }
    StandInAdService::Deliver([&] { listener->OnAdShow(); });
    service->After(_life, kShortAdSeconds, [listener] { StandInAdService::Deliver([&] { listener->OnAdTimeOver(); }); });
}

void StandInInterstitialAd::Load(std::shared_ptr<ads::IInterstitialAdLoadListener> listener) {
    if (StandInAdService* service = _service.Get()) {
        auto self = shared_from_this();
        service->LoadLater(
            _life, [listener, self] { StandInAdService::Deliver([&] { listener->OnInterstitialAdLoad(self); }); },
            ReportError(listener));
    }
}

void StandInInterstitialAd::Show() {
    StandInAdService* service = _service.Get();
    auto listener = _interaction;
    if (service == nullptr || !_life->loaded || _life->disposed || !listener) {
        return;
    }
    StandInAdService::Deliver([&] { listener->OnAdShow(); });
    service->After(_life, kShortAdSeconds, [listener] { StandInAdService::Deliver([&] { listener->OnAdClose(); }); });
}
