#include "ui/dialogs/QuitView.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/widgets/Label.h"
#include "ui/dialogs/DialogSupport.h"

void QuitView::ShowView() {
    PlayPopUpSound();
    gameObject().SetActive(true);
}

void QuitView::Quit() {
    PlayClickSound();
    engine::Log::Write("the player leaves the game");
    quit();
}

void QuitView::Cancel() {
    PlayClickSound();
    gameObject().SetActive(false);
}

QuitView& BuildQuitView(engine::Scene& scene) {
    engine::Ref<engine::Label> message;
    QuitView& view = BuildDialogView<QuitView>(
        scene, "QuitView", "退出游戏", {{"Cancel", "再玩一会", &QuitView::Cancel}, {"Quit", "退出", &QuitView::Quit}},
        message);
    message->text = "确定要退出游戏吗？";
    return view;
}
