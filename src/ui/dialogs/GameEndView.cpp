#include "ui/dialogs/GameEndView.h"

#include "data/DataManager.h"
#include "platform/widgets/Label.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/dialogs/ReturnToStart.h"

#include <string>

void GameEndView::ShowView() {
    DataManager::Instance()->MarkRunEnded();
    PlayPopUpSound();
    gameObject().SetActive(true);
    const DataManager& data = *DataManager::Instance();
    const User& user = *data.userData;
    if (user.MaxhumanID != 0) {
        showText->text = "生存了<color=#C8461B>" + std::to_string(user.year) + "</color>年\n最高境界<color=#C8461B>" +
                         data.D_itemList[user.MaxhumanID]->name + "</color>";
    } else {
        showText->text = "少侠还没操作就结束了";
    }
    if (const std::string cause = DeathCauseText(); !cause.empty()) {
        showText->text += "\n" + cause;
    }
}

void GameEndView::ClickEnd() {
    PlayClickSound();
    ReturnToStart();
    gameObject().SetActive(false);
    ShowStartScreen(StartOffer::NewRunOnly);
}

GameEndView& BuildGameEndView(engine::Scene& scene) {
    engine::Ref<engine::Label> message;
    GameEndView& view = BuildDialogView<GameEndView>(scene, "GameEndView", "修行结束",
                                                     {{"ClickEnd", "返回", &GameEndView::ClickEnd}}, message);
    view.showText = message;
    return view;
}
