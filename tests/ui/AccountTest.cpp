// The account front over the stand-in service: the login gate on the account channel, the stand-in's
// login panel and each answer of the play-time compliance, played through the start screen's buttons.

#include "StartScreenFixture.h"

#include "platform/widgets/Label.h"
#include "services/account/StandInAccountService.h"
#include "services/account/TapTapManager.h"
#include "ui/AccountScene.h"

#include <optional>

namespace {

class AccountTest : public StartScreenTest {
protected:
    /// The account as the program sets it up, after the start screen; its decision comes at the next frame.
    void SetUp(int channel, int complianceCode = TapTapManager::kAdmitted, std::optional<std::string> loginError = {}) {
        DeploymentSettings deployment = StandInDeployment();
        deployment.accountChannel = channel;
        deployment.accountStandIn = {.complianceCode = complianceCode, .loginError = std::move(loginError)};
        account = BuildAccountScene(runner.GetScene(), deployment, store.get(), views);
        quitWanted = account.front->quitWanted.Connect([this] { ++quits; });
        Frames(1);
    }

    bool Shows(const engine::Ref<engine::GameObject>& button) { return button->ActiveSelf(); }
    bool RunButtons() { return Shows(Login().gameStart); }
    // Gives an empty string while the toast is hidden, so comparing with "" means that no message
    // is showing, whatever text is left in the label.
    std::string Tip() { return Toast().IsShown() ? Toast().tipText->text : std::string(); }

    /// The login button, then the panel's answer; the answers arrive over the next frames.
    void LogIn(const char* answer = "TapLoginView.Authorise") {
        Click("LoginView.TapLogin");
        Frames(1);
        // Inside a helper a failed ASSERT leaves only the helper; the calling test goes on with
        // its own checks.
        ASSERT_TRUE(account.service->LoginPanelShown());
        Click(answer);
        Frames(2);
    }

    AccountScene account;
    int quits = 0;
    engine::ScopedConnection quitWanted;
};

// On channel 3 the front counts as logged in from the start and the run buttons show without a
// single call to the service's initialisation.
TEST_F(AccountTest, AnotherChannelNeedsNoAccountAndCallsNoService) {
    SetUp(3);
    EXPECT_EQ(account.service->InitCount(), 0);
    EXPECT_TRUE(account.front->isLogin);
    EXPECT_TRUE(RunButtons());
    EXPECT_FALSE(Shows(Login().gameTapLogin));
    Click("LoginView.GameStart");
    EXPECT_TRUE(RunStarted());
}

TEST_F(AccountTest, TheAccountChannelShowsTheLoginAloneUntilThePlayerIsAdmitted) {
    // A run is stored before the account is set up, so the continue button would have a reason to
    // show; that it stays hidden is the work of the login gate.
    Data().StartNewRun();
    Data().SaveUserData();
    SetUp(2);
    EXPECT_EQ(account.service->InitCount(), 2) << "the core options, then with compliance";
    EXPECT_TRUE(Shows(Login().gameTapLogin));
    EXPECT_FALSE(RunButtons());
    EXPECT_FALSE(Shows(Login().gameagain));
    // Calls the handler directly, since the button is hidden: the gate must hold in the handler as
    // well.
    Login().GameStart();
    EXPECT_FALSE(RunStarted()) << "no account, no run";

    LogIn();
    EXPECT_TRUE(account.front->Taptapaccount().has_value());
    EXPECT_TRUE(RunButtons());
    EXPECT_TRUE(Shows(Login().gameagain)) << "a run is stored";
    EXPECT_FALSE(Shows(Login().gameTapLogin));
    Click("LoginView.GameStart");
    EXPECT_TRUE(RunStarted());
}

// An empty tip means that no toast may appear, and quits is the number of quit requests expected
// in that round.
struct ComplianceCase {
    int code;
    const char* tip;
    bool runButtons;
    int quits;
};

// Only 500 brings up the run buttons. 1030 and 1050 refuse with a message, 9002 asks to quit
// without one, and 1200 changes nothing; in these four rounds the login button stays.
TEST_F(AccountTest, EachComplianceAnswerAdmitsRefusesEndsOrIsIgnored) {
    const ComplianceCase cases[] = {
        {500, "", true, 0},
        {1030, "未成年当前时间无法游戏", false, 0},
        {1050, "未成年游戏时间限制!", false, 0},
        {9002, "", false, 1},
        {1200, "", false, 0},
    };
    for (const ComplianceCase& c : cases) {
        SCOPED_TRACE(c.code);
        // An account remembered from the round before would skip the login panel, which LogIn
        // asserts is shown. The toast is hidden for the same reason: its old text would count as
        // this round's tip.
        store->DeleteKey(StandInAccountService::kRememberedKey);
        Toast().gameObject().SetActive(false);
        Launch();
        SetUp(2, c.code);
        LogIn();
        EXPECT_EQ(Tip(), c.tip);
        EXPECT_EQ(RunButtons(), c.runButtons);
        EXPECT_EQ(Shows(Login().gameTapLogin), !c.runButtons);
        EXPECT_EQ(quits, c.quits);
        // The next round builds an account scene of its own, so this round's service goes first
        // and gets a frame to disappear.
        runner.GetScene().Destroy(account.service->gameObject());
        Frames(1);
        quits = 0;
    }
}

TEST_F(AccountTest, ACancelledOrFailedLoginSaysSoAndTheLoginCanBeTriedAgain) {
    SetUp(2, TapTapManager::kAdmitted);
    LogIn("TapLoginView.Cancel");
    EXPECT_EQ(Tip(), "登录取消");
    EXPECT_FALSE(account.front->Taptapaccount().has_value());
    EXPECT_TRUE(Shows(Login().gameTapLogin));

    // Repeats the login in the same scene, so the cancelled attempt must not have left the button
    // or the panel blocked.
    LogIn();
    EXPECT_TRUE(RunButtons());
}

TEST_F(AccountTest, AFailedLoginShowsTheServicesReason) {
    // Here the panel is authorised as usual and it is the service that fails; its reason is
    // appended to the fixed beginning of the tip.
    SetUp(2, TapTapManager::kAdmitted, "网络错误");
    LogIn();
    EXPECT_EQ(Tip(), "登录失败: 网络错误");
    EXPECT_FALSE(RunButtons());
    EXPECT_TRUE(Shows(Login().gameTapLogin));
}

TEST_F(AccountTest, ARememberedAccountNeedsNoNewLoginButGoesThroughThePlayTimeCheckAtEveryStart) {
    const ComplianceCase cases[] = {
        {500, "", true, 0},
        {1030, "未成年当前时间无法游戏", false, 0},
        {1050, "未成年游戏时间限制!", false, 0},
    };
    for (const ComplianceCase& c : cases) {
        SCOPED_TRACE(c.code);
        Toast().gameObject().SetActive(false);
        Launch();
        store->SetString(StandInAccountService::kRememberedKey, R"({"unionId":"someone","name":"道友"})");
        SetUp(2, c.code);
        // Asked for at set-up, it is known by the start-up decision, which sends it to the check.
        EXPECT_EQ(account.front->Taptapaccount()->unionId, "someone");
        EXPECT_FALSE(account.service->LoginPanelShown());
        Frames(2);
        EXPECT_EQ(Tip(), c.tip);
        EXPECT_EQ(RunButtons(), c.runButtons) << "a refused minor does not play on by launching again";
        EXPECT_EQ(Shows(Login().gameTapLogin), !c.runButtons);
        Login().GameStart();
        EXPECT_EQ(RunStarted(), c.runButtons);
        runner.GetScene().Destroy(account.service->gameObject());
        Frames(1);
    }
}

TEST_F(AccountTest, AnUnreadableRememberedAccountIsForgottenWithATipAndTheLoginIsOfferedAgain) {
    store->SetString(StandInAccountService::kRememberedKey, "{not an account");
    SetUp(2);
    Frames(1);
    EXPECT_EQ(Tip(), "登录信息已失效，请重新登录");
    EXPECT_FALSE(store->HasKey(StandInAccountService::kRememberedKey));
    EXPECT_TRUE(Shows(Login().gameTapLogin));
    EXPECT_FALSE(RunButtons());
    LogIn();
    EXPECT_TRUE(RunButtons());
}

TEST_F(AccountTest, TheLoginButtonSendsARememberedAccountToComplianceWithoutThePanel) {
    SetUp(2);
    // Stored only after the start-up decision, which therefore found no account; the click is what
    // picks it up. Compliance is still asked, hence the two frames.
    store->SetString(StandInAccountService::kRememberedKey, R"({"unionId":"someone","name":"道友"})");
    Click("LoginView.TapLogin");
    EXPECT_FALSE(account.service->LoginPanelShown());
    Frames(2);
    EXPECT_EQ(account.front->Taptapaccount()->unionId, "someone");
    EXPECT_TRUE(RunButtons());
}

} // namespace
