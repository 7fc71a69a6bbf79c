#include "flow/shop/GameGoodIcon.h"

#include "board/BoardData.h"
#include "board/GameHooks.h"
#include "flow/shop/PackShop.h"
#include "platform/widgets/Label.h"

void GameGoodIcon::SetInfo(std::shared_ptr<const BagPriceEntity> bagPriceEntity, int i) {
    infoName->text = bagPriceEntity->name;
    coinNum->text = std::to_string(bagPriceEntity->price);
    _bagID = bagPriceEntity->ID;
    _index = i;
    D_bagPriceEntity = std::move(bagPriceEntity);
}

void GameGoodIcon::ClickGoodIcon() {
    GameHooks::PlayEffect("sound/click", 0.6f);
    User& user = UserData();
    if (user.good3 < D_bagPriceEntity->price) {
        GameHooks::ShowTip("灵石不足");
        return;
    }
    user.good3 -= D_bagPriceEntity->price;
    GameHooks::SetGoods();
    PackShop::Instance()->InitBagInfo(_index, D_bagPriceEntity);
}
