#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/ads/AdService.h"
#include "services/ads/StandInAdSettings.h"

#include <functional>
#include <memory>

/// What the stand-in shows on screen: its full-screen reward video and its banner strip.
struct StandInAdDisplay {
    enum class Video { Hidden, Playing, Rewarded };
    Video video = Video::Hidden;
    /// Seconds of the video left until its reward; 0 once it is earned.
    float secondsLeft = 0;
    bool banner = false;

    friend bool operator==(const StandInAdDisplay&, const StandInAdDisplay&) = default;
};

std::string_view StandInVideoName(StandInAdDisplay::Video video);

/// The game's own advertising service, used where no advertising SDK exists (desktop, tests, the
/// headless driver). It behaves as the real one does: initialisation completes after a delay, ads load
/// after a delay or fail with a code and message, a reward video plays full screen with a countdown
/// and confirms its reward only when watched to the end, and a banner strip shows while it is loaded.
/// Its callbacks come from a worker thread, as the SDK's do; its clock is the real one, so ads play
/// while the game is paused. Which path a reward takes is `StandInAdSettings::outcome`.
class StandInAdService final : public engine::Component,
                               public ads::AdService,
                               public engine::Singleton<StandInAdService> {
public:
    explicit StandInAdService(StandInAdSettings settings) : _settings(std::move(settings)) {}

    /// The new display, whenever it changes; the UI's ad overlay draws it.
    engine::CallbackList<const StandInAdDisplay&> displayChanged;

    void Awake() override;
    void OnDestroy() override;

    void Init(const ads::MediaConfig& config, std::shared_ptr<ads::CustomController> controller,
              std::function<void()> onInitialised) override;
    bool IsInited() const override { return _inited; }
    void RequestPermissionIfNecessary() override {}

    std::shared_ptr<ads::RewardVideoAd> CreateRewardVideoAd(const ads::AdRequest& request) override;
    std::shared_ptr<ads::BannerAd> CreateBannerAd(const ads::AdRequest& request) override;
    std::shared_ptr<ads::SplashAd> CreateSplashAd(const ads::AdRequest& request) override;
    std::shared_ptr<ads::InterstitialAd> CreateInterstitialAd(const ads::AdRequest& request) override;
    void UploadUserActions(std::vector<ads::UserAction> actions,
                           std::shared_ptr<ads::ICustomUserAction> answer) override;

    /// The player tapped the video's close button: before the end that forgoes the reward.
    void CloseVideo();

    const StandInAdDisplay& Display() const { return _display; }
    const StandInAdSettings& Settings() const { return _settings; }
    /// The configuration of the last Init, for checks that the front passes the right one.
    const ads::MediaConfig& Config() const { return _config; }
    /// The request of the last ad created.
    const ads::AdRequest& LastRequest() const { return _lastRequest; }
    const std::vector<ads::UserAction>& LastUserActions() const { return _lastUserActions; }

    // Used by the stand-in's ad objects.
    struct AdLife {
        bool loaded = false;
        bool disposed = false;
    };
    /// Loads after the configured delay: `loaded` when the outcome lets ads load, else `failed` with
    /// the configured error; nothing once the ad was disposed.
    void LoadLater(std::shared_ptr<AdLife> life, std::function<void()> loaded,
                   std::function<void(int, ads::AdMessage)> failed);
    /// Plays a loaded reward video; the listener hears every step.
    void PlayVideo(std::shared_ptr<AdLife> life, std::shared_ptr<ads::RewardVideoAd> ad, ads::AdRequest request,
                   std::shared_ptr<ads::IRewardVideoInteractionListener> listener);
    /// Ends the video of `life` if it is the one playing, with no callback.
    void DropVideo(const std::shared_ptr<AdLife>& life);
    void SetBanner(bool shown);
    /// Runs `callback` after `seconds` of real time unless `life` was disposed.
    void After(std::shared_ptr<AdLife> life, float seconds, std::function<void()> callback);
    /// Calls a listener the way the SDK does: from a thread of its own.
    static void Deliver(const std::function<void()>& callback);

private:
    engine::Routine Initialising(std::function<void()> onInitialised);
    engine::Routine Loading(std::shared_ptr<AdLife> life, std::function<void()> loaded,
                            std::function<void(int, ads::AdMessage)> failed);
    engine::Routine Playing(std::shared_ptr<ads::RewardVideoAd> ad, ads::AdRequest request,
                            std::shared_ptr<ads::IRewardVideoInteractionListener> listener);
    engine::Routine Delayed(std::shared_ptr<AdLife> life, float seconds, std::function<void()> callback);
    enum class VideoEnd { Disposed, Early, AfterReward };
    void EndVideo(VideoEnd end);
    void Show(StandInAdDisplay display);

    StandInAdSettings _settings;
    ads::MediaConfig _config;
    ads::AdRequest _lastRequest;
    std::vector<ads::UserAction> _lastUserActions;
    std::shared_ptr<ads::CustomController> _controller;
    bool _inited = false;
    StandInAdDisplay _display;

    struct PlayingVideo {
        std::shared_ptr<AdLife> life;
        std::shared_ptr<ads::IRewardVideoInteractionListener> listener;
        engine::RoutineHandle routine;
    };
    PlayingVideo _video;
};
