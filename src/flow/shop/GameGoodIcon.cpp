/*
 * Shows one price row as a shop entry and, on a click, takes its price from `good3` and has
 * PackShop put a pack at the entry's spot.
 */
#include "flow/shop/GameGoodIcon.h"

#include "board/BoardData.h"
#include "flow/shop/PackShop.h"
#include "platform/widgets/Label.h"
#include "services/audio/AudioManager.h"
#include "services/events/GameEvents.h"

void GameGoodIcon::SetInfo(std::shared_ptr<const BagPriceEntity> bagPriceEntity, int i) {
    infoName->text = bagPriceEntity->name;
    coinNum->text = std::to_string(bagPriceEntity->price);
    _bagID = bagPriceEntity->ID;
    _index = i;
    // Moved last, because the lines above still read the row through this pointer.
    D_bagPriceEntity = std::move(bagPriceEntity);
}

void GameGoodIcon::ClickGoodIcon() {
    AudioManager::GetInstance()->PlayEffect("sound/click", 0.6f);
    User& user = UserData();
    if (user.good3 < D_bagPriceEntity->price) {
        GameEvents::Instance()->tipShown("灵石不足");
        return;
    }
    user.good3 -= D_bagPriceEntity->price;
    GameEvents::Instance()->goodsChanged();
    PackShop::Instance()->InitBagInfo(_index, D_bagPriceEntity);
}
