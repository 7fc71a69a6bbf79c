// The phone's back button on the start screen, its views and in a run.

#include "StartScreenFixture.h"

#include "ui/BackKey.h"
#include "ui/dialogs/PauseView.h"
#include "ui/dialogs/QuitView.h"

namespace {

class BackKeyTest : public StartScreenTest {
protected:
    // Runs a frame after the press, so the tests see the screen once the key has been handled.
    void Back() {
        PressBack();
        Frames(1);
    }
    QuitView& Quit() { return *views.quitView; }
};

TEST_F(BackKeyTest, AtTheStartScreenItClosesTheOpenViewOrAsksBeforeLeaving) {
    int quits = 0;
    const engine::ScopedConnection quit = Quit().quit.Connect([&quits] { ++quits; });
    Click("LoginView.OpenSettingView");
    Back();
    EXPECT_FALSE(Settings().IsShown());
    Click("LoginView.OpenYonghu");
    Back();
    EXPECT_FALSE(Yonghu().IsShown());
    EXPECT_EQ(Stored("xieyi"), 1) << "closing is no answer";
    EXPECT_FALSE(Quit().IsShown());

    Back();
    EXPECT_TRUE(Quit().IsShown());
    Back();
    EXPECT_FALSE(Quit().IsShown());
    EXPECT_EQ(quits, 0);
    Back();
    Click("QuitView.Quit");
    EXPECT_EQ(quits, 1);
}

// In a run the key toggles the pause and the time scale with it, but it is ignored until the
// loading time has passed.
TEST_F(BackKeyTest, InARunItPausesAndThenPlaysOn) {
    Click("LoginView.GameStart");
    Back();
    EXPECT_FALSE(views.pauseView->IsShown()) << "nothing while the run is loading";
    Seconds(LoginView::kLoadingSeconds + 0.1);
    Back();
    EXPECT_TRUE(views.pauseView->IsShown());
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 0);
    Back();
    EXPECT_FALSE(views.pauseView->IsShown());
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
    EXPECT_FALSE(Quit().IsShown());
}

} // namespace
