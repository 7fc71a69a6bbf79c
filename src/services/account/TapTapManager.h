#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Singleton.h"
#include "services/SecretText.h"
#include "services/account/AccountService.h"
#include "services/ads/PostToMain.h"
#include "services/requests/Asker.h"

#include <functional>
#include <optional>
#include <string>

/// What a deployment tells the account front.
struct AccountDeployment {
    SecretText clientId;
    SecretText clientToken;
    int channel = 2;
};

/// The front over the game platform's account service and its play-time compliance. On the channel
/// that uses the service (QuDao 2) the player logs in and is admitted before the run buttons show, at
/// every start, also with an account remembered from an earlier one; on every other channel no login
/// takes place. Every answer of the service reaches it on the main thread.
class TapTapManager final : public engine::Component, public engine::Singleton<TapTapManager> {
public:
    /// The channel whose players log in with the platform's account.
    static constexpr int kAccountChannel = 2;
    static constexpr int kAdmitted = 500;
    static constexpr int kPeriodRestricted = 1030;
    static constexpr int kDurationLimited = 1050;
    static constexpr int kRealNameStopped = 9002;

    TapTapManager(account::AccountService& service, AccountDeployment deployment)
        : client_id(std::move(deployment.clientId)), clientToken(std::move(deployment.clientToken)),
          QuDao(deployment.channel), _service(service) {}

    SecretText client_id;
    SecretText clientToken;
    int QuDao = kAccountChannel;
    bool isLogin = false;

    // What the front announces to the views and the program; the start screen, the toast and the app
    // connect.
    /// The start screen's login buttons are due.
    engine::CallbackList<> loginShown;
    /// The platform's own login button is due.
    engine::CallbackList<> tapLoginShown;
    engine::CallbackList<const std::string&> tipShown;
    /// Play must end now (the play-time check stopped it).
    engine::CallbackList<> quitWanted;
    /// Who the front's requests are for: the start screen, handed over when it is made. Their answers
    /// reach it only while the showing they were asked in stands.
    void SetAsker(const AskerSource& asker) { _asker = &asker; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::optional<account::Account>& Taptapaccount() const { return _taptapaccount; }
    /// Whether the channel asks for a login that has not been admitted in this session: the start
    /// screen's new-run gate.
    bool NeedsAccount() const { return QuDao == kAccountChannel && !_admitted; }

    void Init();
    /// The login button's path: the remembered account, else (with `isLogin`) an interactive login.
    void GetLoginInfo(bool isLogin);
    void LoginAsync();

private:
    /// The set-up's question for the remembered account was answered.
    void OnRememberedAtStart(const account::AccountQuery& query);
    void OnRemembered(const account::AccountQuery& query, bool login);
    /// False when the query failed; an account the service cannot read is forgotten and the login
    /// offered again.
    bool Readable(const account::AccountQuery& query);
    void OnLogin(const account::LoginResult& result);
    void OnCompliance(int code);
    void StartCompliance();
    void Tip(const std::string& text) const;
    Asker CurrentAsker() const;
    using MainCall = std::function<void(TapTapManager&)>;
    /// What the service's answers go through: it runs a call on the main thread in a coming frame,
    /// unless the front is gone by then or `asker`'s showing has ended (`answer` names it in the log
    /// line; no asker: the front's own request). Safe from any thread; holds no pointer to the front.
    std::function<void(MainCall)> Relay(std::optional<Asker> asker, std::string answer);

    std::optional<account::Account> _taptapaccount;
    /// Who the compliance check in progress is for.
    Asker _complianceAsker;
    bool _admitted = false;
    bool _started = false;
    bool _complianceAtStartAsked = false;
    account::AccountService& _service;
    PostToMain _post;
    const AskerSource* _asker = nullptr;
};
