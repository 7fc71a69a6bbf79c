#include "ui/BackKey.h"

#include "platform/GameObject.h"
#include "services/account/StandInAccountService.h"
#include "services/account/TapTapManager.h"
#include "services/ads/StandInAdService.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/book/PeifangView.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/dialogs/PauseView.h"
#include "ui/dialogs/QuitView.h"
#include "ui/start/AgreementView.h"
#include "ui/start/LoginView.h"
#include "ui/start/SettingView.h"

namespace {

// An unset reference counts as not shown.
template <class View>
bool Shown(const engine::Ref<View>& view) {
    return view && view->IsShown();
}

/// The overlays of the outside services' stand-ins, which lie over every view.
bool CloseServiceOverlay() {
    if (StandInAdService* ads = StandInAdService::Instance();
        ads != nullptr && ads->Display().video != StandInAdDisplay::Video::Hidden) {
        ads->CloseVideo();
        return true;
    }
    if (TapTapManager* account = TapTapManager::Instance()) {
        if (auto* standIn = account->gameObject().GetComponent<StandInAccountService>();
            standIn != nullptr && standIn->LoginPanelShown()) {
            standIn->Cancel();
            return true;
        }
    }
    return false;
}

} // namespace

void PressBack() {
    UIManager* views = UIManager::Instance();
    if (views == nullptr || CloseServiceOverlay()) {
        return;
    }
    if (Shown(views->quitView)) {
        views->quitView->Cancel();
    } else if (Shown(views->yinsiView)) {
        views->yinsiView->gameObject().SetActive(false);
    } else if (Shown(views->yonghuView)) {
        views->yonghuView->gameObject().SetActive(false);
    } else if (Shown(views->settingView)) {
        views->settingView->CloseView();
    } else if (Shown(views->cardEndView) || Shown(views->humanEndView) || Shown(views->gameEndView)) {
        // The year cannot go on until the player chooses.
    } else if (Shown(views->peifangView)) {
        views->peifangView->CloseView();
    } else if (Shown(views->pauseView)) {
        views->pauseView->AgainClick();
    } else if (Shown(views->loginView)) {
        if (!views->loginView->loadingrect->ActiveSelf()) {
            views->quitView->ShowView();
        }
    } else if (Shown(views->gameView)) {
        views->gameView->StopClick();
    }
}
