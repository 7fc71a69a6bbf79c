#pragma once

#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/ScopedConnection.h"
#include "platform/Singleton.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BagIcon;

/// The packs on the table: where bought packs are placed, the pack template and the packs lying there.
/// Lives on the controller's object; the controller's pack operations lead here.
class PackShop final : public engine::Component, public engine::Singleton<PackShop> {
public:
    /// One board spot per shop entry.
    std::array<engine::Vec3, 7> bagpos{};
    engine::Prefab _bagIcon;
    /// Where packs are made: the table container.
    engine::Ref<engine::GameObject> packParent;
    std::vector<engine::Ref<BagIcon>> BagIcons;
    /// A pack of this kind was put on the table, bought or rebuilt from the saved run.
    engine::CallbackList<int> packPlaced;
    /// A pack of this kind was tapped open.
    engine::CallbackList<int> packOpened;
    /// A pack on the table is tapped open, before it deals.
    void PackOpening(const BagIcon& pack);

    /// Connects to DataManager, which the scene makes first, so every save carries the packs' positions.
    void Awake() override;
    void OnDestroy() override;

    /// A pack was bought: spirit stones were spent (the HUD's counters).
    engine::CallbackList<> packBought;
    /// A short message to pop up over the table (the toast): a purchase refused.
    engine::CallbackList<const std::string&> tipShown;
    static constexpr std::string_view kPacksFullTip = "桌上的卡包太多了，先打开一些吧";

    /// Buys one pack for the shop entry at `i`: refused for want of spirit stones, or when the run could
    /// no longer be stored with it (too many packs, or too many cards with those it deals).
    void Buy(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity);
    void InitBagInfo(int i, std::shared_ptr<const BagPriceEntity> _bagPriceEntity);
    BagIcon& InitBagOnPos(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, engine::Vec3 pos, bool isAgain,
                          std::shared_ptr<BagInfo> _baginfo);
    void RemoveBagIcon(const BagIcon& bagIcon);
    /// The cards the packs on the table will still deal.
    std::size_t CardsStillToDeal() const;
    /// Removes every pack without dealing, last first: the run is being left.
    void OnDispose();

private:
    engine::ScopedConnection _savingRun;
};
