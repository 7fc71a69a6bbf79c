#pragma once

#include "platform/Component.h"
#include "services/SecretText.h"
#include "services/account/AccountService.h"
#include "services/ads/PostToMain.h"

#include <functional>
#include <optional>
#include <string>

/// What the account front asks of the views; the start screen and the app connect them.
struct AccountViews {
    std::function<void()> showLogin;
    std::function<void()> showTapLogin;
    std::function<void(const std::string&)> showTip;
    std::function<void()> quit;
};

/// What a deployment tells the account front.
struct AccountDeployment {
    SecretText clientId;
    SecretText clientToken;
    int channel = 2;
};

/// The front over the game platform's account service and its play-time compliance. On the channel
/// that uses the service (QuDao 2) the player logs in and is admitted before the run buttons show; on
/// every other channel no login takes place. Every answer of the service reaches it on the main thread.
class TapTapManager final : public engine::Component {
public:
    /// The channel whose players log in with the platform's account.
    static constexpr int kAccountChannel = 2;
    static constexpr int kAdmitted = 500;
    static constexpr int kPeriodRestricted = 1030;
    static constexpr int kDurationLimited = 1050;
    static constexpr int kRealNameStopped = 9002;

    static inline TapTapManager* instance = nullptr;

    TapTapManager(account::AccountService& service, AccountDeployment deployment)
        : client_id(std::move(deployment.clientId)), clientToken(std::move(deployment.clientToken)),
          QuDao(deployment.channel), _service(service) {}

    SecretText client_id;
    SecretText clientToken;
    int QuDao = kAccountChannel;
    bool isLogin = false;
    AccountViews views;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::optional<account::Account>& Taptapaccount() const { return _taptapaccount; }
    /// Whether the channel asks for an account that is not there: the start screen's new-run gate.
    bool NeedsAccount() const { return QuDao == kAccountChannel && !_taptapaccount; }

    void Init();
    /// The login button's path: the remembered account, else (with `isLogin`) an interactive login.
    void GetLoginInfo(bool isLogin);
    void LoginAsync();

private:
    void OnRemembered(const account::AccountQuery& query, bool login);
    void OnLogin(const account::LoginResult& result);
    void OnCompliance(int code);
    void StartCompliance();
    void Tip(const std::string& text) const;
    using MainCall = std::function<void(TapTapManager&)>;
    /// What the service's answers go through: it runs a call on the main thread in a coming frame,
    /// unless the front is gone by then. Safe from any thread; holds no pointer to the front.
    std::function<void(MainCall)> Relay();

    std::optional<account::Account> _taptapaccount;
    account::AccountService& _service;
    PostToMain _post;
};
