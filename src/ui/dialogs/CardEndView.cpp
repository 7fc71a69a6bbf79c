#include "ui/dialogs/CardEndView.h"

#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "flow/GameControll.h"
#include "platform/widgets/Label.h"
#include "services/events/EventManager.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/dialogs/DialogSupport.h"

#include <string>

void CardEndView::ShowView() {
    if (!isinit) {
        _reward = EventManager::Instance()->RegisterEvent(EventEnum::cardEnd, {*this, [this] { cardEndClick(); }});
        isinit = true;
    }
    PlayPopUpSound();
    gameObject().SetActive(true);
    OpenBanner(*this);
    DataManager& data = *DataManager::Instance();
    const int limit = data.GetYearCard(data.userData->year);
    const auto count = EntityManager::Instance()->GoodIcons.size();
    showText->text = "卡牌上限为:" + std::to_string(limit) + ",当前为:" + std::to_string(count) + ".超出上限！";
}

void CardEndView::CardSell() {
    PlayClickSound();
    gameObject().SetActive(false);
    UIManager::Instance()->gameView->CardSellState();
    CloseBanner(*this);
}

void CardEndView::VideoCard() {
    PlayClickSound();
    LoadReward(*this, EventEnum::cardEnd);
}

void CardEndView::cardEndClick() {
    GameControll& controll = *GameControll::Instance();
    controll.isMax = true;
    gameObject().SetActive(false);
    controll.GetCanNextYear();
    controll.isMax = false;
    CloseBanner(*this);
}

CardEndView& BuildCardEndView(engine::Scene& scene) {
    engine::Ref<engine::Label> message;
    CardEndView& view = BuildDialogView<CardEndView>(
        scene, "CardEndView", "卡牌超出上限",
        {{"CardSell", "出售卡牌", &CardEndView::CardSell}, {"VideoCard", "看视频保留", &CardEndView::VideoCard}},
        message);
    view.showText = message;
    return view;
}
