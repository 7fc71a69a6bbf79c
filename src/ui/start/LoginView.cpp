#include "ui/start/LoginView.h"

#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "platform/Tweens.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Toggle.h"
#include "services/account/TapTapManager.h"
#include "services/ads/TapAdMana.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/start/AgreementView.h"
#include "ui/start/SettingView.h"
#include "ui/start/StartSettings.h"

namespace {

// An unset reference, or one whose object is gone, is skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* resolved = object.Get()) {
        resolved->SetActive(shown);
    }
}

} // namespace

void LoginView::Prepare() {
    // Comes first so that SetInfo below finds stored answers.
    start_settings::StoreAbsentAsOn();
    _isTongyi->onValueChanged = [](bool on) {
        start_settings::Store(start_settings::kXieyi, on);
        start_settings::Store(start_settings::kYinsi, on);
    };
    SetInfo();
}

void LoginView::ShowLogin() {
    SetShown(gameagain, DataManager::Instance()->userData != nullptr);
    SetShown(gameStart, true);
    SetShown(gameTapLogin, false);
}

void LoginView::ShowNewRunOnly() {
    SetShown(gameagain, false);
    SetShown(gameStart, true);
}

void LoginView::FollowAccount(TapTapManager& front) {
    _loginShown = front.loginShown.Connect([this] { ShowLogin(); });
    _tapLoginShown = front.tapLoginShown.Connect([this] { ShowTapLogin(); });
}

void LoginView::ShowTapLogin() {
    SetShown(gameagain, false);
    SetShown(gameStart, false);
    SetShown(gameTapLogin, true);
}

void LoginView::ShowView() {
    SetShown(loadingrect, false);
    SetShown(gameStart, true);
    gameObject().SetActive(true);
    // Ends a pause left over from the run; without a controller the time scale is set directly.
    if (GameControll* controll = GameControll::Instance()) {
        controll->RunAtChosenSpeed();
    } else {
        gameObject().scene().GetTime().timeScale = 1;
    }
}

void LoginView::SetInfo() {
    _isTongyi->SetIsOn(start_settings::IsOn(start_settings::kXieyi) && start_settings::IsOn(start_settings::kYinsi));
}

void LoginView::GameStart() {
    UIManager& views = *UIManager::Instance();
    if (start_settings::IsOff(start_settings::kXieyi)) {
        views.yonghuView->Show();
        return;
    }
    if (start_settings::IsOff(start_settings::kYinsi)) {
        views.yinsiView->Show();
        return;
    }
    if (const TapTapManager* account = TapTapManager::Instance(); account != nullptr && account->NeedsAccount()) {
        engine::Log::Trace("----zzz-----");
        return;
    }
    if (TapAdMana* ads = TapAdMana::Instance()) {
        ads->Init();
    }
    PlayClickSound();
    BeginLoading();
    DataManager::Instance()->StartNewRun();
    loadingrectImg->SetFillAmount(0);
    views.gameView->ShowView();
    views.gameView->Init();
    FinishLoading();
}

void LoginView::GameAgainClick() {
    DataManager& data = *DataManager::Instance();
    if (!data.userData) {
        return; // the button shows only with a stored run
    }
    data.ContinueRun();
    PlayClickSound();
    BeginLoading();
    GameControll::Instance()->Init();
    UIManager& views = *UIManager::Instance();
    views.gameView->ShowView();
    views.gameView->Init();
    loadingrectImg->SetFillAmount(0);
    FinishLoading();
}

void LoginView::TapLogin() {
    if (TapTapManager* account = TapTapManager::Instance()) {
        account->GetLoginInfo(true);
    }
}

void LoginView::OpenSettingView() {
    PlayClickSound();
    UIManager::Instance()->settingView->ShowView();
}

void LoginView::OpenYonghu() {
    UIManager::Instance()->yonghuView->Show();
}

void LoginView::OpenYinsi() {
    UIManager::Instance()->yinsiView->Show();
}

void LoginView::BeginLoading() {
    // With both buttons hidden, a second tap cannot start another run while the bar fills.
    SetShown(gameStart, false);
    SetShown(gameagain, false);
    SetShown(loadingrect, true);
}

void LoginView::FinishLoading() {
    // Real time: the bar fills and the screen goes even when the run starts paused.
    engine::Ref<LoginView> self = *this;
    gameObject()
        .scene()
        .GetTweens()
        .Play(engine::FillTo(loadingrectImg, 1, kLoadingSeconds, engine::Ease::Linear))
        .SetUpdate(engine::TimeMode::Unscaled)
        .OnComplete([self] {
            if (LoginView* view = self.Get()) {
                view->gameObject().SetActive(false);
            }
        });
}
