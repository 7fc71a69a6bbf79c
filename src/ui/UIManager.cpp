#include "ui/UIManager.h"

#include "ui/CommonTip.h"
#include "ui/GameView.h"
#include "ui/TipsView.h"
#include "ui/book/PeifangView.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/dialogs/PauseView.h"
#include "ui/dialogs/QuitView.h"
#include "ui/start/AgreementView.h"
#include "ui/start/LoginView.h"
#include "ui/start/SettingView.h"

void UIManager::Awake() {
    RegisterInstance();
}

void UIManager::OnDestroy() {
    UnregisterInstance();
}

std::vector<UiView*> UIManager::Views() const {
    std::vector<UiView*> views;
    for (UiView* view : std::initializer_list<UiView*>{
             gameView.Get(), peifangView.Get(), tipsView.Get(), commonTip.Get(), cardEndView.Get(), humanEndView.Get(),
             gameEndView.Get(), pauseView.Get(), quitView.Get(), loginView.Get(), yonghuView.Get(), yinsiView.Get(),
             settingView.Get()}) {
        if (view != nullptr) {
            views.push_back(view);
        }
    }
    return views;
}
