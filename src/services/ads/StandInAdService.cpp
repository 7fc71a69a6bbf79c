#include "services/ads/StandInAdService.h"

#include "platform/GameObject.h"
#include "platform/OtherThread.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "services/ads/StandInAds.h"

#include <limits>

std::string_view StandInVideoName(StandInAdDisplay::Video video) {
    switch (video) {
    case StandInAdDisplay::Video::Hidden:
        return "hidden";
    case StandInAdDisplay::Video::Playing:
        return "playing";
    case StandInAdDisplay::Video::Rewarded:
        return "rewarded";
    }
    // A value outside the enum reads as hidden.
    return "hidden";
}

void StandInAdService::Awake() {
    RegisterInstance();
}

void StandInAdService::OnDestroy() {
    UnregisterInstance();
}

void StandInAdService::Deliver(const std::function<void()>& callback) {
    // Joined at once: the listener only queues the call for the main thread, and the next frame sees it
    // whatever the machine's speed, so headless runs stay exact.
    engine::RunOnOtherThread(callback);
}

void StandInAdService::Init(const ads::MediaConfig& config, std::shared_ptr<ads::CustomController> controller,
                            std::function<void()> onInitialised) {
    _config = config;
    _controller = std::move(controller);
    // The configuration is kept, but no routine starts, so the callback never comes.
    if (_settings.outcome == StandInAdOutcome::NeverInitialises) {
        return;
    }
    gameObject().scene().GetRoutines().Start(*this, Initialising(std::move(onInitialised)));
}

engine::Routine StandInAdService::Initialising(std::function<void()> onInitialised) {
    co_await engine::WaitForSecondsRealtime(_settings.initSeconds);
    // Set before the callback, so a caller that loads an ad in response finds the service ready.
    _inited = true;
    if (onInitialised) {
        Deliver(onInitialised);
    }
}

std::shared_ptr<ads::RewardVideoAd> StandInAdService::CreateRewardVideoAd(const ads::AdRequest& request) {
    _lastRequest = request;
    return std::make_shared<StandInRewardVideoAd>(*this, request);
}

std::shared_ptr<ads::BannerAd> StandInAdService::CreateBannerAd(const ads::AdRequest& request) {
    _lastRequest = request;
    // The banner is not given the request; it survives only as the last request.
    return std::make_shared<StandInBannerAd>(*this);
}

std::shared_ptr<ads::SplashAd> StandInAdService::CreateSplashAd(const ads::AdRequest& request) {
    _lastRequest = request;
    // The member pointers choose the listener's callbacks. A splash gets OnAdTimeOver where an
    // interstitial gets OnAdClose, which the splash listener lacks.
    return std::make_shared<StandInSplashAd>(*this, &ads::ISplashAdLoadListener::OnSplashAdLoad,
                                             &ads::ISplashInteractionListener::OnAdTimeOver);
}

std::shared_ptr<ads::InterstitialAd> StandInAdService::CreateInterstitialAd(const ads::AdRequest& request) {
    _lastRequest = request;
    return std::make_shared<StandInInterstitialAd>(*this, &ads::IInterstitialAdLoadListener::OnInterstitialAdLoad,
                                                   &ads::IInterstitialAdInteractionListener::OnAdClose);
}

void StandInAdService::UploadUserActions(std::vector<ads::UserAction> actions,
                                         std::shared_ptr<ads::ICustomUserAction> answer) {
    // Kept even when the service is not initialised or nobody waits for an answer; only the reply
    // depends on initialisation.
    _lastUserActions = std::move(actions);
    if (!answer) {
        return;
    }
    const bool accepted = _inited;
    Deliver([&] { accepted ? answer->OnSuccess() : answer->OnError(-1, "not initialised"); });
}

void StandInAdService::LoadLater(std::shared_ptr<AdLife> life, std::function<void()> loaded,
                                 std::function<void(int, ads::AdMessage)> failed) {
    gameObject().scene().GetRoutines().Start(*this, Loading(std::move(life), std::move(loaded), std::move(failed)));
}

engine::Routine StandInAdService::Loading(std::shared_ptr<AdLife> life, std::function<void()> loaded,
                                          std::function<void(int, ads::AdMessage)> failed) {
    co_await engine::WaitForSecondsRealtime(_settings.loadSeconds);
    if (life->disposed) {
        co_return;
    }
    if (!_inited || _settings.outcome == StandInAdOutcome::LoadError) {
        failed(_inited ? _settings.errorCode : -1,
               _inited ? _settings.errorMessage : ads::AdMessage("not initialised"));
        co_return;
    }
    life->loaded = true;
    loaded();
}

void StandInAdService::After(std::shared_ptr<AdLife> life, float seconds, std::function<void()> callback) {
    gameObject().scene().GetRoutines().Start(*this, Delayed(std::move(life), seconds, std::move(callback)));
}

engine::Routine StandInAdService::Delayed(std::shared_ptr<AdLife> life, float seconds, std::function<void()> callback) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Checked after the wait, since the ad can be disposed in the meantime.
    if (!life->disposed) {
        callback();
    }
}

void StandInAdService::PlayVideo(std::shared_ptr<AdLife> life, std::shared_ptr<ads::RewardVideoAd> ad,
                                 ads::AdRequest request,
                                 std::shared_ptr<ads::IRewardVideoInteractionListener> listener) {
    if (_video.life) {
        DropVideo(_video.life);
    }
    _video = {std::move(life), listener, {}};
    _video.routine =
        gameObject().scene().GetRoutines().Start(*this, Playing(std::move(ad), std::move(request), listener));
}

engine::Routine StandInAdService::Playing(std::shared_ptr<ads::RewardVideoAd> ad, ads::AdRequest request,
                                          std::shared_ptr<ads::IRewardVideoInteractionListener> listener) {
    const engine::Time& time = gameObject().scene().GetTime();
    const double start = time.RealtimeSinceStartup();
    const float length = _settings.videoSeconds;
    const float closeAt = _settings.outcome == StandInAdOutcome::ClosedEarly
                              ? std::min(_settings.closeAfterSeconds, length)
                              : std::numeric_limits<float>::infinity();
    if (listener) {
        Deliver([&] { listener->OnAdShow(); });
    }
    for (;;) {
        const double elapsed = time.RealtimeSinceStartup() - start;
        if (elapsed >= closeAt) {
            EndVideo(VideoEnd::Early);
            co_return;
        }
        if (elapsed >= length) {
            break;
        }
        Show({StandInAdDisplay::Video::Playing, static_cast<float>(length - elapsed), _display.banner});
        co_await engine::NextFrame();
    }
    Show({StandInAdDisplay::Video::Rewarded, 0, _display.banner});
    if (listener) {
        Deliver([&] {
            listener->OnVideoComplete();
            listener->OnRewardVerify(ad, true, request.rewardAmount, request.rewardName, 0, "");
        });
    }
    co_await engine::WaitForSecondsRealtime(_settings.lingerSeconds);
    EndVideo(VideoEnd::AfterReward);
}

void StandInAdService::CloseVideo() {
    EndVideo(_display.video == StandInAdDisplay::Video::Rewarded ? VideoEnd::AfterReward : VideoEnd::Early);
}

void StandInAdService::DropVideo(const std::shared_ptr<AdLife>& life) {
    // Disposing an ad whose video is not the current one leaves the screen alone.
    if (_video.life == life) {
        EndVideo(VideoEnd::Disposed);
    }
}

void StandInAdService::EndVideo(VideoEnd end) {
    if (!_video.life) {
        return;
    }
    // Emptied before any outside call, so a second ending finds no life and returns, and OnAdClose
    // is not sent twice.
    const PlayingVideo video = std::exchange(_video, {});
    gameObject().scene().GetRoutines().Stop(video.routine);
    Show({StandInAdDisplay::Video::Hidden, 0, _display.banner});
    // A disposed ad goes silently. An early end reports the skip and then the close; after a
    // reward only the close is reported.
    if (const auto& listener = video.listener; listener && end != VideoEnd::Disposed) {
        Deliver([&] {
            if (end == VideoEnd::Early) {
                listener->OnSkippedVideo();
            }
            listener->OnAdClose();
        });
    }
}

void StandInAdService::SetBanner(bool shown) {
    // Works on a copy, so a playing video keeps its state and remaining time.
    StandInAdDisplay display = _display;
    display.banner = shown;
    Show(display);
}

void StandInAdService::Show(StandInAdDisplay display) {
    if (display == _display) {
        return;
    }
    _display = display;
    displayChanged(_display);
}
