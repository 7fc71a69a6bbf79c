#pragma once

#include "data/SaveRecords.h"
#include "data/TableRows.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"

#include <memory>
#include <string_view>

class BasicEntity;

/// What the board asks of the game controller that owns the table: making cards, letting a new card
/// join its like, the table container, the physics switch of stacked cards and the death of a human.
/// The controller sits in the layer above; the scene hands it to the `EntityManager`, which hands it on
/// to every card and stack it takes in.
class TableHost {
public:
    virtual ~TableHost() = default;

    virtual BasicEntity& InitItem(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                                  std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) = 0;
    virtual void SearchGoodIcon(engine::Vec3 initPos, BasicEntity& card) = 0;
    virtual engine::GameObject& Gamecontent() = 0;
    virtual void SetSimulated(bool on) = 0;
    virtual engine::Random& GameRandom() = 0;
    /// True while the player carries this card, alone or at the top of a stack.
    virtual bool IsCarried(const BasicEntity& card) const = 0;
    /// Shows the sell effect once more, where a card was sold.
    virtual void ShowSellEffect(engine::Vec3 at) = 0;
    /// A human dies: it is recorded for a possible return and leaves the table.
    virtual void KillHuman(BasicEntity& human) = 0;
    virtual int GetHumanNum() const = 0;
    /// Whether `cards` more cards still leave a run that can be saved and played again.
    virtual bool HasRoomForCards(int cards) const = 0;
    /// What the player reads when cards cannot be made or bought for want of room.
    static constexpr std::string_view kTableFullTip = "桌上的卡牌太多了，先出售一些吧";
};
