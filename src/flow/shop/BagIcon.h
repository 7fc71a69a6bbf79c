#pragma once

#include "data/SaveRecords.h"
#include "data/TableProgress.h"
#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Label;
class SpriteRenderer;
} // namespace engine

class GameControll;

/// A card pack lying on the table. Its contents are drawn when it is placed; a tap teaches a recipe,
/// deals the cards one by one around the pack and removes it.
class BagIcon final : public engine::Component {
public:
    engine::Ref<engine::Label> t_goodNum;
    engine::Ref<engine::Label> t_bagName;
    engine::Ref<engine::SpriteRenderer> pic;
    std::shared_ptr<const BagPriceEntity> D_bagPriceEntity;
    /// Where the dealt cards appear, children of the pack.
    std::vector<engine::Ref<engine::GameObject>> _Transforms;
    /// The drawn contents, in dealing order.
    std::vector<std::shared_ptr<const BagEntity>> BagEntities;
    bool isClick = false;
    /// Chance in percent that a type-1 pack adds a human, by the number of humans on the table (3 or more
    /// use the last entry); with none on the table the human always comes.
    std::array<int, 4> humanweight{100, 10, 3, 0};
    std::shared_ptr<BagInfo> bagInfo;

    /// Fills the pack; a new pack (isAgain false) gets its saved record and counts as a purchase.
    void SetData(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, bool isAgain,
                 std::shared_ptr<BagInfo> _baginfo);
    void SetRandomBagEntity();
    /// A rebuilt pack takes back the contents it had drawn and, when it had been opened, how many of
    /// them it had dealt (kept beside the run); false when nothing of it was kept.
    bool ResumeContents();
    /// Deals the rest of a pack opened before the run was continued; its recipe was taught then.
    void GoOnDealing();
    /// One pick by weight, or none when `items` is empty.
    static std::shared_ptr<const BagEntity>
    GetRandomWeightedItem(const std::vector<std::shared_ptr<const BagEntity>>& items, engine::Random& random,
                          int totalWeight);
    /// The tap: opens the pack unless the year is changing or it is already opening.
    void ClickInfo();
    /// Deals the cards not yet dealt, after teaching a recipe when `teach`.
    engine::Routine SetCards(bool teach);
    /// Copies the pack's position into its saved record.
    void SetBagInfo();
    /// Takes the pack off the table and out of the saved run.
    void OnDispose();
    std::size_t CardsStillToDeal() const { return BagEntities.size() - _dealt; }
    /// What a save keeps beside the run: the drawn contents and how far they are dealt.
    TableProgress::Pack Progress() const;
    /// The most cards a pack of this kind, bought now, can deal.
    static std::size_t MostCardsDealt(const BagPriceEntity& kind);

private:
    std::size_t _dealt = 0;

    engine::GameObject& RandomDealingPoint() const;
    void TeachRecipe(GameControll& controll);
};
