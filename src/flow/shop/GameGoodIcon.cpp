#include "flow/shop/GameGoodIcon.h"

#include "flow/shop/PackShop.h"
#include "platform/widgets/Label.h"
#include "services/audio/AudioManager.h"

void GameGoodIcon::SetInfo(std::shared_ptr<const BagPriceEntity> bagPriceEntity, int i) {
    infoName->text = bagPriceEntity->name;
    coinNum->text = std::to_string(bagPriceEntity->price);
    _bagID = bagPriceEntity->ID;
    _index = i;
    // Moved last, because the lines above still read the row through this pointer.
    D_bagPriceEntity = std::move(bagPriceEntity);
}

void GameGoodIcon::ClickGoodIcon() {
    AudioManager::Instance()->PlayEffect("sound/click", 0.6f);
    PackShop::Instance()->Buy(_index, D_bagPriceEntity);
}
