#include "flow/shop/PackShop.h"

#include "board/BoardData.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "flow/GameControll.h"
#include "flow/TableCamera.h"
#include "flow/shop/BagIcon.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <algorithm>

void PackShop::Awake() {
    RegisterInstance();
    _savingRun = DataManager::Instance()->savingRun.Connect([this] {
        std::vector<TableProgress::Pack>& kept = Data().table.packs;
        kept.clear();
        for (const auto& pack : BagIcons) {
            if (pack) {
                pack->SetBagInfo();
                kept.push_back(pack->Progress());
            }
        }
    });
}

void PackShop::OnDestroy() {
    UnregisterInstance();
}

void PackShop::PackOpening(const BagIcon& pack) {
    packOpened(pack.D_bagPriceEntity->ID);
}

void PackShop::Buy(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity) {
    User& user = UserData();
    if (user.good3 < _bagPriceEntity->price) {
        tipShown("灵石不足");
        return;
    }
    // A run the game lets grow must still be one it can store and play again.
    const GameControll& controll = *GameControll::Instance();
    if (!controll.HasRoomFor(0, 1)) {
        tipShown(std::string(kPacksFullTip));
        return;
    }
    if (!controll.HasRoomFor(static_cast<int>(BagIcon::MostCardsDealt(*_bagPriceEntity)), 1)) {
        tipShown(std::string(GameControll::kTableFullTip));
        return;
    }
    user.good3 -= _bagPriceEntity->price;
    packBought();
    InitBagInfo(i, std::move(_bagPriceEntity));
}

void PackShop::InitBagInfo(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity) {
    // Above its shop entry as the player sees the table now, zoomed or panned.
    const engine::Vec3 spot =
        TableCamera::AtHomeSpot(gameObject().scene().GetCamera(), bagpos[static_cast<std::size_t>(i)]);
    InitBagOnPos(std::move(_bagPriceEntity), spot, false, nullptr);
}

BagIcon& PackShop::InitBagOnPos(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, engine::Vec3 pos, bool isAgain,
                                std::shared_ptr<BagInfo> _baginfo) {
    engine::GameObject& object = gameObject().scene().Instantiate(_bagIcon, packParent.Get());
    auto& pack = *object.GetComponent<BagIcon>();
    const int kind = _bagPriceEntity->ID;
    pack.SetData(std::move(_bagPriceEntity), isAgain, std::move(_baginfo));
    object.SetActive(true);
    if (!isAgain || !pack.ResumeContents()) {
        pack.SetRandomBagEntity();
    }
    object.SetPosition(pos);
    packPlaced(kind);
    if (pack.isClick) {
        pack.GoOnDealing();
    }
    BagIcons.emplace_back(pack);
    return pack;
}

void PackShop::RemoveBagIcon(const BagIcon& bagIcon) {
    // Entries whose pack no longer exists are dropped along with the given one.
    std::erase_if(BagIcons, [&](const engine::Ref<BagIcon>& pack) { return pack.Get() == &bagIcon || !pack; });
}

std::size_t PackShop::CardsStillToDeal() const {
    std::size_t cards = 0;
    for (const auto& pack : BagIcons) {
        if (pack) {
            cards += pack->CardsStillToDeal();
        }
    }
    return cards;
}

void PackShop::OnDispose() {
    // Walks a copy, so a pack that leaves the list while it is disposed of cannot upset the loop.
    const auto packs = BagIcons;
    for (auto it = packs.rbegin(); it != packs.rend(); ++it) {
        if (BagIcon* pack = it->Get()) {
            pack->OnDispose();
        }
    }
    BagIcons.clear();
}
