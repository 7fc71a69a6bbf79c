#include "ui/dialogs/PauseView.h"

#include "data/DataManager.h"
#include "platform/Object.h"
#include "platform/widgets/Label.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/ReturnToStart.h"

void PauseView::ShowView() {
    gameObject().SetActive(true);
    OpenBanner(*this);
}

void PauseView::AgainClick() {
    PlayClickSound();
    gameObject().SetActive(false);
    UIManager::Instance()->gameView->StopClick();
    CloseBanner(*this);
}

void PauseView::GameEnd() {
    PlayClickSound();
    ReturnToStart();
    gameObject().SetActive(false);
    CloseBanner(*this);
    DataManager& data = *DataManager::Instance();
    data.userData = data.GetJson<User>(DataManager::kUserKey);
    ShowStartScreen(StartOffer::NewRunOrContinue);
}

PauseView& BuildPauseView(engine::Scene& scene) {
    engine::Ref<engine::Label> message;
    PauseView& view = BuildDialogView<PauseView>(
        scene, "PauseView", "暂停",
        {{"AgainClick", "继续游戏", &PauseView::AgainClick}, {"GameEnd", "返回主页", &PauseView::GameEnd}}, message);
    message->text = "游戏已暂停";
    return view;
}
