#pragma once

#include "services/SecretText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game-platform account service and its minors' play-time compliance, as the game sees them. The
// platform's SDK implements this on the phone (through the Android bridge); StandInAccountService is
// the game's own. The game calls in on the main thread; the service may answer from any thread.
namespace account {

/// A logged-in account as the service describes it; the game uses only the union id.
struct Account {
    std::string unionId;
    std::string name;
};

struct CoreOptions {
    SecretText clientId;
    SecretText clientToken;
    std::string region;   ///< "cn", mainland China
    std::string language; ///< "zh_Hans"
    bool enableLog = true;
};

struct ComplianceOptions {
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

enum class LoginOutcome { Succeeded, Cancelled, Failed };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Failed;
    std::optional<Account> account;
    /// Why a login failed, as the service says it.
    std::string message;
};

/// The remembered account, or none; `error` is set when the query itself failed, and `unreadable`
/// too when the failure is an account remembered in a form the service cannot read.
struct AccountQuery {
    std::optional<Account> account;
    std::string error;
    bool unreadable = false;
};

class AccountService {
public:
    virtual ~AccountService() = default;

    virtual void Init(const CoreOptions& core) = 0;
    virtual void Init(const CoreOptions& core, const ComplianceOptions& compliance) = 0;
    /// The one callback of the compliance service: its result code.
    virtual void RegisterComplianceCallback(std::function<void(int code)> callback) = 0;
    /// The account remembered on this device.
    virtual void GetCurrentAccount(std::function<void(AccountQuery)> answer) = 0;
    /// Forgets the account remembered on this device (the SDK's logout).
    virtual void ForgetCurrentAccount() = 0;
    /// The service's interactive login screen.
    virtual void LoginWithScopes(std::vector<std::string> scopes, std::function<void(LoginResult)> answer) = 0;
    /// Starts the play-time checks for the user; the answer comes through the compliance callback.
    virtual void StartCompliance(const std::string& userId) = 0;
};

} // namespace account
