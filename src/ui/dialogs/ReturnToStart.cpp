#include "ui/dialogs/ReturnToStart.h"

#include "board/BasicEntityRateManager.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"

void ReturnToStart() {
    EntityManager::GetInstance()->Dispose();
    UIManager::GetInstance()->gameView->HideView();
    // The start screen's ShowView: time runs again.
    GameControll& controll = *GameControll::Instance();
    controll.RunAtChosenSpeed();
    controll.OnDispose();
    BasicEntityRateManager::GetInstance()->StopAll();
}

void ShowStartScreen(StartOffer offer) {
    DataManager& data = *DataManager::Instance;
    GameView& hud = *UIManager::GetInstance()->gameView;
    if (offer == StartOffer::NewRunOrContinue && data.userData) {
        data.ContinueRun();
        GameControll::Instance()->Init();
    } else {
        data.StartNewRun();
    }
    hud.ShowView();
    hud.Init();
}
