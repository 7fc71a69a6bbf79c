#include "ui/start/AgreementView.h"

#include "platform/GameObject.h"
#include "platform/widgets/ScrollList.h"
#include "ui/UIManager.h"
#include "ui/start/LoginView.h"
#include "ui/start/StartSettings.h"

void AgreementView::Show() {
    if (engine::ScrollList* list = text.Get()) {
        list->Fling(0);
        list->SetScrollOffset(0);
    }
    gameObject().SetActive(true);
}

void AgreementView::OkClick() {
    start_settings::Store(OwnKey(), true);
    if (start_settings::IsOff(OtherKey())) {
        OtherView()->Show();
    }
    UIManager::Instance()->loginView->SetInfo();
    gameObject().SetActive(false);
}

void AgreementView::CancelClick() {
    start_settings::Store(OwnKey(), false);
    gameObject().SetActive(false);
    UIManager::Instance()->loginView->SetInfo();
}

std::string_view YonghuView::OwnKey() const {
    return start_settings::kXieyi;
}
std::string_view YonghuView::OtherKey() const {
    return start_settings::kYinsi;
}
AgreementView* YonghuView::OtherView() const {
    return UIManager::Instance()->yinsiView.Get();
}

std::string_view YinsiView::OwnKey() const {
    return start_settings::kYinsi;
}
std::string_view YinsiView::OtherKey() const {
    return start_settings::kXieyi;
}
AgreementView* YinsiView::OtherView() const {
    return UIManager::Instance()->yonghuView.Get();
}
