#include "flow/shop/GameGoodIcon.h"

#include "board/BoardData.h"
#include "flow/GameControll.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "platform/widgets/Label.h"
#include "services/audio/AudioManager.h"
#include "services/events/GameEvents.h"

void GameGoodIcon::SetInfo(std::shared_ptr<const BagPriceEntity> bagPriceEntity, int i) {
    infoName->text = bagPriceEntity->name;
    coinNum->text = std::to_string(bagPriceEntity->price);
    _bagID = bagPriceEntity->ID;
    _index = i;
    D_bagPriceEntity = std::move(bagPriceEntity);
}

void GameGoodIcon::ClickGoodIcon() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    User& user = UserData();
    if (user.good3 < D_bagPriceEntity->price) {
        GameEvents::Instance()->tipShown("灵石不足");
        return;
    }
    // A run the game lets grow must still be one it can store and play again.
    const GameControll& controll = *GameControll::Instance();
    if (!controll.HasRoomFor(0, 1)) {
        GameEvents::Instance()->tipShown(std::string(kPacksFullTip));
        return;
    }
    if (!controll.HasRoomFor(static_cast<int>(BagIcon::MostCardsDealt(*D_bagPriceEntity)), 1)) {
        GameEvents::Instance()->tipShown(std::string(GameControll::kTableFullTip));
        return;
    }
    user.good3 -= D_bagPriceEntity->price;
    GameEvents::Instance()->goodsChanged();
    PackShop::Instance()->InitBagInfo(_index, D_bagPriceEntity);
}
