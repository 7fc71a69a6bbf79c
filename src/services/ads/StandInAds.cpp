#include "services/ads/StandInAds.h"

void StandInRewardVideoAd::Load(std::shared_ptr<ads::IRewardVideoAdLoadListener> listener) {
    LoadAfterDelay<ads::IRewardVideoAdLoadListener, ads::RewardVideoAd>(
        _service, _life, std::move(listener), shared_from_this(),
        [](ads::IRewardVideoAdLoadListener& l, std::shared_ptr<ads::RewardVideoAd> ad) {
            // One successful load makes both calls within a single delivery, cached first.
            l.OnRewardVideoAdCached(ad);
            l.OnRewardVideoAdLoad(ad);
        });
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

// Marks the life even when the service is gone. DropVideo compares lives, so disposing this ad
// leaves another ad's video playing.
void StandInRewardVideoAd::Dispose() {
    _life->disposed = true;
    if (StandInAdService* service = _service.Get()) {
        service->DropVideo(_life);
    }
}

void StandInBannerAd::Load(std::shared_ptr<ads::IBannerAdLoadListener> listener) {
    LoadAfterDelay<ads::IBannerAdLoadListener, ads::BannerAd>(
        _service, _life, std::move(listener), shared_from_this(),
        [](ads::IBannerAdLoadListener& l, std::shared_ptr<ads::BannerAd> ad) { l.OnBannerAdLoad(std::move(ad)); });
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
    // A banner that was never shown leaves the strip as it is.
    if (StandInAdService* service = _service.Get(); service != nullptr && _shown) {
        _shown = false;
        service->SetBanner(false);
    }
}
