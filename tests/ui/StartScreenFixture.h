/*
 * Puts the game at its start screen and gives the tests short access to the views and stored
 * switches. Tests call Launch again to imitate a restart.
 */
#pragma once

#include "HudFixture.h"

#include "platform/widgets/Toggle.h"
#include "ui/start/AgreementView.h"
#include "ui/start/LoginView.h"
#include "ui/start/SettingView.h"

/// The views of the game at the start screen, as a launch leaves them.
class StartScreenTest : public HudTest {
protected:
    StartScreenTest() { Launch(); }

    void Launch() {
        Hud().HideView();
        Data().EndRun();
        Login().Prepare();
        // Read back from the store, so only saved progress survives a relaunch.
        Data().userData = Data().GetJson<User>(DataManager::kUserKey);
        Login().ShowView();
        Login().ShowLogin();
        Frames(1);
    }

    LoginView& Login() { return *views.loginView; }
    YonghuView& Yonghu() { return *views.yonghuView; }
    YinsiView& Yinsi() { return *views.yinsiView; }
    SettingView& Settings() { return *views.settingView; }
    bool Agreed() { return Login()._isTongyi->IsOn(); }
    // The fallback -1 tells a missing key from a stored 0.
    int Stored(const char* key) { return store->GetInt(key, -1); }
    bool RunStarted() { return Hud().IsShown() && Data().IsRunInPlay(); }
};
