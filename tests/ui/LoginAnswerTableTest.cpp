// The start screen asks the account service for the remembered account, a login and the play-time
// check. Whatever the player presses while an answer is on its way, and whatever the check answers,
// the screen always offers one way on (the run buttons once admitted, the login button until then),
// no run starts unadmitted, and a refused minor stays refused.

#include "CheckedPlay.h"
#include "StartScreenFixture.h"

#include "services/account/TapTapManager.h"
#include "ui/AccountScene.h"
#include "ui/BackKey.h"

#include <functional>
#include <iostream>
#include <optional>

namespace {

/// An account service whose every answer waits until the test gives it.
class HeldAccountService final : public account::AccountService {
public:
    std::optional<account::Account> remembered;
    bool unreadable = false;
    int complianceCode = TapTapManager::kAdmitted;

    void Init(const account::CoreOptions&) override {}
    void Init(const account::CoreOptions&, const account::ComplianceOptions&) override {}
    void RegisterComplianceCallback(std::function<void(int)> callback) override { _compliance = std::move(callback); }
    void GetCurrentAccount(std::function<void(account::AccountQuery)> answer) override {
        _held.push_back([this, answer = std::move(answer)] {
            account::AccountQuery query;
            if (unreadable) {
                query.error = "the remembered account cannot be read";
                query.unreadable = true;
            } else {
                query.account = remembered;
            }
            answer(query);
        });
    }
    void ForgetCurrentAccount() override {
        remembered.reset();
        unreadable = false;
    }
    void LoginWithScopes(std::vector<std::string>, std::function<void(account::LoginResult)> answer) override {
        _login = std::move(answer);
    }
    void StartCompliance(const std::string&) override {
        _held.push_back([this] { _compliance(complianceCode); });
    }

    bool Holds() const { return !_held.empty() || _login; }
    bool LoginOpen() const { return static_cast<bool>(_login); }
    /// Gives every answer held now; a login the player authorises.
    void Release() {
        auto held = std::exchange(_held, {});
        for (const auto& answer : held) {
            answer();
        }
        if (auto login = std::exchange(_login, nullptr)) {
            remembered = account::Account{"player", "道友"};
            login({account::LoginOutcome::Succeeded, remembered, {}});
        }
    }

private:
    std::function<void(int)> _compliance;
    std::vector<std::function<void()>> _held;
    std::function<void(account::LoginResult)> _login;
};

enum class Phase { RememberedOnItsWay, CheckOnItsWay, LoginOnItsWay, Unreadable };

struct PhaseCase {
    const char* name;
    Phase phase;
};

class Screen final : public CheckedPlay<StartScreenTest> {
public:
    using StartScreenTest::Login;

    void Begin(const PhaseCase& c, int code) {
        service.complianceCode = code;
        if (c.phase != Phase::LoginOnItsWay) {
            service.remembered = account::Account{"someone", "道友"};
        }
        service.unreadable = c.phase == Phase::Unreadable;
        engine::GameObject& object = runner.GetScene().CreateObject("Account");
        front =
            &object.AddComponent<TapTapManager>(service, AccountDeployment{SecretText("id"), SecretText("token"), 2});
        ConnectAccountViews(*front, views);
        Step(); // the start-up decision
        switch (c.phase) {
        case Phase::RememberedOnItsWay:
            break;
        case Phase::CheckOnItsWay:
        case Phase::Unreadable:
            service.Release();
            Step();
            Step();
            break;
        case Phase::LoginOnItsWay:
            service.Release();
            Step();
            Press("LoginView.TapLogin");
            service.Release();
            Step();
            Step();
            break;
        }
    }

    void Check() override {
        if (Data().IsRunInPlay()) {
            EXPECT_FALSE(front->NeedsAccount()) << "a run began without the player being admitted";
        }
        if (!Login().IsShown() || Login().loadingrect->ActiveSelf()) {
            return;
        }
        const bool runButtons = Login().gameStart->ActiveSelf();
        const bool login = Login().gameTapLogin->ActiveSelf();
        EXPECT_NE(runButtons, login) << "the start screen offers " << (runButtons ? "both ways on" : "no way on");
        if (runButtons) {
            EXPECT_FALSE(front->NeedsAccount()) << "run buttons for a player not admitted";
        }
    }

    HeldAccountService service;
    TapTapManager* front = nullptr;
};

struct Action {
    const char* name;
    std::function<bool(Screen&)> offered;
    std::function<void(Screen&)> act;
};

std::vector<Action> Actions() {
    std::vector<Action> actions;
    for (const char* button : {"LoginView.TapLogin", "LoginView.GameStart", "LoginView.OpenSettingView"}) {
        actions.push_back(
            {button, [button](Screen& s) { return s.Offered(button); }, [button](Screen& s) { s.Press(button); }});
    }
    actions.push_back({"the back key", [](Screen&) { return true; },
                       [](Screen& s) {
                           PressBack();
                           s.Step();
                       }});
    actions.push_back({"waiting", [](Screen&) { return true; }, [](Screen&) {}});
    return actions;
}

TEST(LoginAnswerTable, OffersOneWayOnAndAdmitsOnlyWhomTheCheckAdmitsWhateverThePlayerDoesMeanwhile) {
    const PhaseCase phases[] = {{"remembered account on its way", Phase::RememberedOnItsWay},
                                {"play-time check on its way", Phase::CheckOnItsWay},
                                {"login on its way", Phase::LoginOnItsWay},
                                {"unreadable remembered account", Phase::Unreadable}};
    int cases = 0;
    for (const int code :
         {TapTapManager::kAdmitted, TapTapManager::kPeriodRestricted, TapTapManager::kDurationLimited, 1200}) {
        for (const PhaseCase& phase : phases) {
            for (const Action& action : Actions()) {
                SCOPED_TRACE(std::to_string(code) + " / " + phase.name + " / " + action.name);
                Screen s;
                s.Begin(phase, code);
                if (!action.offered(s)) {
                    continue;
                }
                ++cases;
                action.act(s);
                for (int round = 0; round < 4; ++round) {
                    s.service.Release();
                    s.Step();
                    s.Step();
                }
                // Whatever happened, once what the action opened is closed, the login button leads on: to
                // the run buttons exactly when admitted.
                for (const char* close : {"SettingView.CloseView", "QuitView.Cancel"}) {
                    if (s.Offered(close)) {
                        s.Press(close);
                    }
                }
                if (s.Login().IsShown() && s.Offered("LoginView.TapLogin")) {
                    s.Press("LoginView.TapLogin");
                    for (int round = 0; round < 4; ++round) {
                        s.service.Release();
                        s.Step();
                        s.Step();
                    }
                }
                if (s.Login().IsShown()) {
                    EXPECT_EQ(s.Login().gameStart->ActiveSelf(), code == TapTapManager::kAdmitted);
                }
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
    std::cout << "login and play-time check: " << cases << " cases played\n";
    EXPECT_GT(cases, 0);
}

} // namespace
