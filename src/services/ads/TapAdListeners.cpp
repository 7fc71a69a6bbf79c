#include "services/ads/TapAdListeners.h"

#include "platform/Concat.h"
#include "services/ads/TapAdMana.h"

#include <thread>

namespace {

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

/// "{kind}{what} 完毕! ad != null: {True} Thread On MainThread: {onMain}" — the load callbacks' line.
std::string LoadedLine(ads::AdKind kind, std::string_view what, bool hasAd, bool onMainThread) {
    return engine::Concat(ads::AdKindName(kind), what, " 完毕! ad != null: ", BoolText(hasAd),
                          " Thread On MainThread: ", BoolText(onMainThread));
}

std::string ErrorLine(std::string_view what, int code, const ads::AdMessage& message) {
    // An absent message prints as NULL. Code 5004 with "no ad fill" ends the line with "code: 5004
    // message: no ad fill".
    return engine::Concat(what, " code: ", code, " message: ", message ? *message : "NULL");
}

} // namespace

TapAdListener::TapAdListener(TapAdMana& front) : example(front), _post(front.Poster()) {}

void TapAdListener::Relay(std::function<void(TapAdMana&, bool)> call) const {
    // Compared before posting, while still on the service's thread; inside the posted closure the
    // answer would describe the main thread instead.
    const bool onMainThread = std::this_thread::get_id() == TapAdMana::mainThreadId;
    // Captures a copy of the reference rather than `this`, so the listener may be destroyed before
    // the closure runs.
    _post([front = example, call = std::move(call), onMainThread] {
        // Resolved only now because the front can disappear between the post and this point.
        if (TapAdMana* resolved = front.Get()) {
            call(*resolved, onMainThread);
        }
    });
}

void TapAdListener::LogCallback(ads::AdKind kind, std::string_view callback) const {
    Relay([line = engine::Concat(ads::AdKindName(kind), " ", callback)](TapAdMana& front, bool) {
        front.ShowText(line);
    });
}

void RewardVideoAdLoadListener::OnRewardVideoAdCached(std::shared_ptr<ads::RewardVideoAd> ad) {
    // Capturing the shared pointer keeps the ad alive until the main thread has reported it.
    Relay([ad](TapAdMana& front, bool onMainThread) {
        front.ShowText(LoadedLine(ads::AdKind::RewardVideo, "素材 Cached", ad != nullptr, onMainThread));
    });
}

void RewardVideoAdLoadListener::OnRewardVideoAdLoad(std::shared_ptr<ads::RewardVideoAd> ad) {
    Relay([ad](TapAdMana& front, bool onMainThread) {
        front.ShowText(LoadedLine(ads::AdKind::RewardVideo, "素材 Load", ad != nullptr, onMainThread));
        // A video whose request was replaced while it loaded must not play in place of the new one.
        if (ad != front._tapRewardAd) {
            front.ShowText("激励视频已被新的请求替换，不再播放");
            return;
        }
        if (front.RewardVideoStillWanted()) {
            front.PlayRewardVideoAd();
        }
    });
}

void RewardVideoAdLoadListener::OnError(int code, ads::AdMessage message) {
    Relay([code, message](TapAdMana& front, bool) {
        front.ShowError(ErrorLine("加载激励视频错误! 错误", code, message));
    });
}

void RewardVideoInteractionListener::OnRewardVerify(std::shared_ptr<ads::RewardVideoAd>, bool rewardVerify,
                                                    int rewardAmount, std::string rewardName, int code,
                                                    std::string msg) {
    Relay([=](TapAdMana& front, bool) {
        front.ShowText(engine::Concat(
            ads::AdKindName(ads::AdKind::RewardVideo), " OnRewardVerify rewardVerify: ", BoolText(rewardVerify),
            " rewardAmount: ", rewardAmount, " rewardName: ", rewardName, " code: ", code, " msg: ", msg));
        front.LoadRewardSuccess();
    });
}

// Makes two posts, the log line first and then the message shown through ShowError.
void RewardVideoInteractionListener::OnAdClick() {
    LogCallback(ads::AdKind::RewardVideo, "OnAdClick");
    Relay([](TapAdMana& front, bool) { front.ShowError("激励视频 点击"); });
}

void BannerAdLoadListener::OnBannerAdLoad(std::shared_ptr<ads::BannerAd> ad) {
    Relay([ad](TapAdMana& front, bool onMainThread) {
        front.ShowText(LoadedLine(ads::AdKind::Banner, "广告 Loaded", ad != nullptr, onMainThread));
        // A banner hidden or replaced while it loaded stays off the screen.
        if (ad != front._tapBannerAd) {
            return;
        }
        if (front.BannerStillWanted()) {
            front.PlayBannerAd();
        }
    });
}

void BannerAdLoadListener::OnError(int code, ads::AdMessage message) {
    Relay(
        [code, message](TapAdMana& front, bool) { front.ShowError(ErrorLine("加载Banner错误! 错误", code, message)); });
}

// Only reports the load; unlike the reward video and the banner, nothing is started from here.
void SplashAdLoadListener::OnSplashAdLoad(std::shared_ptr<ads::SplashAd> ad) {
    Relay([ad](TapAdMana& front, bool onMainThread) {
        front.ShowText(LoadedLine(ads::AdKind::Splash, "广告 Loaded", ad != nullptr, onMainThread));
    });
}

void SplashAdLoadListener::OnError(int code, ads::AdMessage message) {
    Relay([code, message](TapAdMana& front, bool) {
        front.ShowError(ErrorLine("加载开屏广告错误! 错误", code, message));
    });
}

void SplashInteractionListener::OnAdSkip() {
    LogCallback(ads::AdKind::Splash, "OnAdSkip");
    Relay([](TapAdMana& front, bool) { front.DisposeSplash(); });
}

void SplashInteractionListener::OnAdTimeOver() {
    LogCallback(ads::AdKind::Splash, "OnAdTimeOver");
    Relay([](TapAdMana& front, bool) { front.DisposeSplash(); });
}

// Like the splash load, this reports the result without showing the ad.
void InterstitialAdLoadListener::OnInterstitialAdLoad(std::shared_ptr<ads::InterstitialAd> ad) {
    Relay([ad](TapAdMana& front, bool onMainThread) {
        front.ShowText(LoadedLine(ads::AdKind::Interstitial, "广告 Loaded", ad != nullptr, onMainThread));
    });
}

void InterstitialAdLoadListener::OnError(int code, ads::AdMessage message) {
    Relay([code, message](TapAdMana& front, bool) {
        front.ShowError(ErrorLine("加载插屏广告错误! 错误", code, message));
    });
}

void CustomUserAction::OnSuccess() {
    Relay([](TapAdMana& front, bool) { front.ShowText("上报成功"); });
}

// A failed upload goes to ShowText, whereas failed ad loads go to ShowError.
void CustomUserAction::OnError(int code, ads::AdMessage message) {
    Relay([code, message](TapAdMana& front, bool) { front.ShowText(ErrorLine("上报失败", code, message)); });
}
