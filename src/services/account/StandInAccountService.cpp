#include "services/account/StandInAccountService.h"

#include "platform/Log.h"
#include "platform/OtherThread.h"
#include "platform/SettingsStore.h"

#include <nlohmann/json.hpp>

namespace {

// Joined at once: the front only queues the answer for the main thread, so headless runs stay exact.
void Deliver(const std::function<void()>& answer) {
    engine::RunOnOtherThread(answer);
}

constexpr const char* kStandInUnionId = "stand-in-player";
constexpr const char* kStandInName = "道友";

} // namespace

void StandInAccountService::Init(const account::CoreOptions& core) {
    ++_initCount;
    engine::Log::Trace("account stand-in: set up for region " + core.region + ", language " + core.language);
}

void StandInAccountService::Init(const account::CoreOptions& core, const account::ComplianceOptions& compliance) {
    // Counts through the one-argument form, so a front that calls both forms once each leaves the
    // count at 2.
    Init(core);
    engine::Log::Trace(std::string("account stand-in: compliance on, switch account ") +
                       (compliance.showSwitchAccount ? "offered" : "not offered"));
}

void StandInAccountService::GetCurrentAccount(std::function<void(account::AccountQuery)> answer) {
    account::AccountQuery query;
    if (_store == nullptr) {
        query.error = "no settings store";
    } else if (const engine::Result<engine::StoredValue> stored = _store->Read(kRememberedKey); !stored) {
        query.error = stored.Error().Message();
    } else if (stored->text) {
        const nlohmann::json remembered = nlohmann::json::parse(*stored->text, nullptr, false);
        if (remembered.is_object() && remembered.value("unionId", nlohmann::json()).is_string()) {
            query.account =
                account::Account{remembered["unionId"].get<std::string>(), remembered.value("name", std::string())};
        } else {
            query.error = "the remembered account cannot be read";
            query.unreadable = true;
        }
    }
    Deliver([answer = std::move(answer), query] { answer(query); });
}

void StandInAccountService::ForgetCurrentAccount() {
    if (_store != nullptr) {
        _store->DeleteKey(kRememberedKey);
    }
}

void StandInAccountService::LoginWithScopes(std::vector<std::string> scopes,
                                            std::function<void(account::LoginResult)> answer) {
    if (_pendingLogin) {
        // A second login replaces the first, which the player left open.
        EndLogin({account::LoginOutcome::Cancelled, std::nullopt, {}});
    }
    engine::Log::Trace("account stand-in: login asked for " + std::to_string(scopes.size()) + " scope(s)");
    _pendingLogin = std::move(answer);
    loginPanelShown(true);
}

void StandInAccountService::Authorise() {
    if (!_pendingLogin) {
        return;
    }
    if (_settings.loginError) {
        EndLogin({account::LoginOutcome::Failed, std::nullopt, *_settings.loginError});
        return;
    }
    const account::Account player{kStandInUnionId, kStandInName};
    // Remembered before the answer goes out, so a query made in response already finds the
    // account. Without a store the login still succeeds but is forgotten.
    if (_store != nullptr) {
        _store->SetString(kRememberedKey, nlohmann::json{{"unionId", player.unionId}, {"name", player.name}}.dump());
    }
    EndLogin({account::LoginOutcome::Succeeded, player, {}});
}

void StandInAccountService::Cancel() {
    if (_pendingLogin) {
        EndLogin({account::LoginOutcome::Cancelled, std::nullopt, {}});
    }
}

void StandInAccountService::EndLogin(account::LoginResult result) {
    std::function<void(account::LoginResult)> answer = std::move(_pendingLogin);
    _pendingLogin = nullptr;
    loginPanelShown(false);
    Deliver([answer = std::move(answer), result = std::move(result)] { answer(result); });
}

// The user id plays no part: the configured code is the answer for everyone, and without a
// registered callback nothing is answered.
void StandInAccountService::StartCompliance(const std::string& /*userId*/) {
    engine::Log::Trace("account stand-in: compliance started, it answers " + std::to_string(_settings.complianceCode));
    if (_compliance) {
        Deliver([callback = _compliance, code = _settings.complianceCode] { callback(code); });
    }
}
