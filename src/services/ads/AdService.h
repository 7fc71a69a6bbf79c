#pragma once

#include "services/SecretText.h"
#include "services/ads/AdObjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The mobile advertising service as the game sees it. An Android bridge implements it over the
// network's SDK; on desktop and in tests the stand-in of StandInAdService does. The game calls it on
// the main thread only; it may call its listeners and the initialisation callback from any thread.

namespace ads {

/// What the service is initialised with, in the order the service takes it.
struct MediaConfig {
    std::int64_t mediaId = 0;
    std::string mediaName;
    SecretText mediaKey;
    bool enableDebugLog = false;
    std::string mediaVersion = "1";
    std::string channel;
    SecretText clientId;
    bool shakeEnabled = false;
};

/// Answers the service's privacy questions on the player's behalf.
class CustomController {
public:
    virtual ~CustomController() = default;
    virtual bool CanUseLocation() const = 0;
    /// Latitude and longitude to report, if any.
    virtual std::optional<std::pair<double, double>> GetLocation() const = 0;
    virtual bool CanUsePhoneState() const = 0;
    virtual std::string GetDevImei() const = 0;
    virtual bool CanUseWifiState() const = 0;
    virtual bool CanUseWriteExternal() const = 0;
    virtual std::optional<std::string> GetDevOaid() const = 0;
    virtual bool Alist() const = 0;
    virtual bool CanUseAndroidId() const = 0;
    virtual std::optional<std::string> ProvideCustomUserProfile() const = 0;
};

/// One ad request: the slot ("space") and what the kind needs besides.
struct AdRequest {
    int spaceId = 0;
    std::string rewardName;
    int rewardAmount = 0;
    std::string extraInfo;
    std::string userId;
};

/// One player action for the service's statistics.
struct UserAction {
    int actionType = 0;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    std::int64_t actionTime = 0;
    int amount = 0;
    int winStatus = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    /// Starts initialising; `onInitialised` is called once it is done, from any thread. Calling it
    /// again initialises again with the new configuration.
    virtual void Init(const MediaConfig& config, std::shared_ptr<CustomController> controller,
                      std::function<void()> onInitialised) = 0;
    virtual bool IsInited() const = 0;
    /// Asks the player for the runtime permissions the service needs, where they are needed.
    virtual void RequestPermissionIfNecessary() = 0;

    virtual std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const AdRequest& request) = 0;
    virtual std::shared_ptr<BannerAd> CreateBannerAd(const AdRequest& request) = 0;
    virtual std::shared_ptr<SplashAd> CreateSplashAd(const AdRequest& request) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const AdRequest& request) = 0;

    virtual void UploadUserActions(std::vector<UserAction> actions, std::shared_ptr<ICustomUserAction> answer) = 0;
};

} // namespace ads
