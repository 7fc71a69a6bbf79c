#include "ui/dialogs/HumanEndView.h"

#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "platform/Scene.h"
#include "platform/widgets/Label.h"
#include "services/events/EventManager.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DialogSupport.h"
#include "ui/dialogs/GameEndView.h"

#include <algorithm>
#include <string>

void HumanEndView::ShowView() {
    if (!isinit) {
        _reward = EventManager::Instance()->RegisterEvent(EventEnum::humanEnd, {*this, [this] { HumanEndClick(); }});
        isinit = true;
    }
    gameObject().SetActive(true);
    tipText->text = "第" + std::to_string(DataManager::Instance()->userData->year) + "年\n" + DeathCauseText();
    PlayPopUpSound();
    OpenBanner(*this);
}

void HumanEndView::HumanRecover() {
    PlayClickSound();
    LoadReward(*this, EventEnum::humanEnd);
}

void HumanEndView::GameOver() {
    PlayClickSound();
    UIManager::Instance()->gameEndView->ShowView();
    gameObject().SetActive(false);
    CloseBanner(*this);
}

void HumanEndView::HumanEndClick() {
    GameControll& controll = *GameControll::Instance();
    controll.RecoverHuman();
    // A reward is a save point: the player watched a whole video for it.
    DataManager::Instance()->SaveUserData();
    gameObject().SetActive(false);
    if (controll.isYearChange) {
        controll.GetCanNextYear();
    } else {
        controll.RunAtChosenSpeed();
    }
    CloseBanner(*this);
}

std::string DeathCauseText() {
    const GameControll* controll = GameControll::Instance();
    if (controll == nullptr) {
        return {};
    }
    const auto starved = std::count_if(controll->killHuman.begin(), controll->killHuman.end(),
                                       [](const KillHumanInfo& info) { return info.starved; });
    const auto fell = static_cast<std::ptrdiff_t>(controll->killHuman.size()) - starved;
    std::string text;
    if (starved > 0) {
        text = std::to_string(starved) + "名弟子饿死";
    }
    if (fell > 0) {
        text += (text.empty() ? "" : "，") + std::to_string(fell) + "名弟子战死";
    }
    return text;
}

HumanEndView& BuildHumanEndView(engine::Scene& scene) {
    engine::Ref<engine::Label> message;
    HumanEndView& view = BuildDialogView<HumanEndView>(
        scene, "HumanEndView", "弟子尽数陨落",
        {{"HumanRecover", "看视频复活", &HumanEndView::HumanRecover}, {"GameOver", "放弃", &HumanEndView::GameOver}},
        message);
    view.tipText = message;
    return view;
}
