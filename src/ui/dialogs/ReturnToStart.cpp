#include "ui/dialogs/ReturnToStart.h"

#include "board/BasicEntityRateManager.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "flow/TableCamera.h"
#include "flow/year/YearCycle.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/account/TapTapManager.h"
#include "ui/GameView.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/start/LoginView.h"

namespace {

// The year end's banner and dialogs: a pause taken during the year end can lie over them, and the year
// end is stopped on leaving, so nothing else would close them.
void CloseTheYearEndsViews(UIManager& views) {
    const engine::Component* yearEnd[] = {views.tipsView.Get(), views.cardEndView.Get(), views.humanEndView.Get(),
                                          views.gameEndView.Get()};
    for (const engine::Component* view : yearEnd) {
        view->gameObject().SetActive(false);
    }
}

} // namespace

void ReturnToStart() {
    EntityManager::Instance()->Dispose();
    UIManager& views = *UIManager::Instance();
    views.gameView->HideView();
    CloseTheYearEndsViews(views);
    // The start screen's ShowView: time runs again.
    GameControll& controll = *GameControll::Instance();
    controll.RunAtChosenSpeed();
    controll.OnDispose();
    if (YearCycle* year = controll.yearCycle.Get()) {
        year->LeaveRun();
    }
    BasicEntityRateManager::Instance()->StopAll();
    TableCamera::ShowHome(controll.gameObject().scene().GetCamera());
    DataManager::Instance()->EndRun();
}

void ShowStartScreen(StartOffer offer) {
    LoginView& start = *UIManager::Instance()->loginView;
    start.ShowView();
    if (const TapTapManager* account = TapTapManager::Instance(); account != nullptr && account->NeedsAccount()) {
        // A run started without a login (`--new-run`) leaves for a start screen that asks for one first.
        start.ShowTapLogin();
    } else if (offer == StartOffer::NewRunOrContinue) {
        start.ShowLogin();
    } else {
        start.ShowNewRunOnly();
    }
}
