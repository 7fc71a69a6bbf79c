#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "services/account/AccountService.h"
#include "services/account/StandInAccountSettings.h"

#include <functional>

namespace engine {
class SettingsStore;
} // namespace engine

/// The game's own account service: the remembered account is kept in the stored settings (under
/// "account.standIn"), the login is a panel of its own that the player authorises or cancels, and the
/// compliance answer is the deployment's. Answers come from a worker thread, as a platform SDK's do.
class StandInAccountService final : public engine::Component, public account::AccountService {
public:
    static constexpr std::string_view kRememberedKey = "account.standIn";

    StandInAccountService(StandInAccountSettings settings, engine::SettingsStore* store)
        : _settings(std::move(settings)), _store(store) {}

    /// The login panel opened or closed.
    engine::CallbackList<bool> loginPanelShown;

    void Init(const account::CoreOptions& core) override;
    void Init(const account::CoreOptions& core, const account::ComplianceOptions& compliance) override;
    void RegisterComplianceCallback(std::function<void(int code)> callback) override {
        _compliance = std::move(callback);
    }
    void GetCurrentAccount(std::function<void(account::AccountQuery)> answer) override;
    void ForgetCurrentAccount() override;
    void LoginWithScopes(std::vector<std::string> scopes, std::function<void(account::LoginResult)> answer) override;
    void StartCompliance(const std::string& userId) override;

    bool LoginPanelShown() const { return static_cast<bool>(_pendingLogin); }
    /// The panel's two buttons.
    void Authorise();
    void Cancel();
    int InitCount() const { return _initCount; }

private:
    void EndLogin(account::LoginResult result);

    StandInAccountSettings _settings;
    engine::SettingsStore* _store;
    std::function<void(int)> _compliance;
    std::function<void(account::LoginResult)> _pendingLogin;
    int _initCount = 0;
};
