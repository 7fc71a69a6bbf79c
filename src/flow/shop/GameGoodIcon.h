#pragma once

#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>

namespace engine {
class Image;
class Label;
} // namespace engine

/// One entry of the shop list: a pack kind with its name and price; a click buys one.
class GameGoodIcon final : public engine::Component {
public:
    engine::Ref<engine::Label> infoName;
    engine::Ref<engine::Label> coinNum;
    int _bagID = 0;
    /// The entry's place in the shop list, which is also its pack spot on the table.
    int _index = 0;
    engine::Ref<engine::Image> goodIcon;
    std::shared_ptr<const BagPriceEntity> D_bagPriceEntity;

    void SetInfo(std::shared_ptr<const BagPriceEntity> bagPriceEntity, int i);
    /// Buys one pack of the entry's kind (PackShop::Buy).
    void ClickGoodIcon();
};
