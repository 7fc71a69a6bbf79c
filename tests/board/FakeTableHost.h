#pragma once

#include "board/BasicEntity.h"
#include "board/CardPhysics.h"
#include "board/CardTemplate.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "data/GameIds.h"
#include "data/SavedRunFit.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <algorithm>
#include <vector>

/// The table's controller as the board sees it, without the game's own: a card is made exactly where
/// it is asked for and joins no like card, nothing is ever carried, and a dead human just leaves.
class FakeTableHost final : public engine::Component, public TableHost {
public:
    engine::Prefab cardTemplate = MakeCardPrefab();
    engine::Ref<engine::GameObject> table;
    /// How often the sell effect was asked for.
    int sellEffects = 0;
    /// The Item IDs of the humans that died, in order.
    std::vector<int> killed;

    BasicEntity& InitItem(std::shared_ptr<const ItemEntity> item, engine::Vec3 pos, bool isagain,
                          std::shared_ptr<BasicEntityInfo> info, std::shared_ptr<InfoGroup> infos) override {
        engine::GameObject& object = gameObject().scene().Instantiate(cardTemplate, table.Get());
        auto& card = *object.GetComponent<BasicEntity>();
        const bool joinsSavedStack = isagain && infos && infos->size() > 1;
        card.SetData(item, isagain, std::move(info), std::move(infos));
        object.SetActive(true);
        object.SetPosition(pos);
        Entities().AddBasicEntity(card);
        if (item->type == kTypeSelfProducing && !joinsSavedStack) {
            Entities().SetSpecialParentEntity(card);
        }
        return card;
    }
    void SearchGoodIcon(engine::Vec3, BasicEntity&) override {}
    engine::GameObject& Gamecontent() override { return *table; }
    void SetSimulated(bool on) override { SetStackedCardsSimulated(Entities(), on); }
    engine::Random& GameRandom() override { return engine::SharedRandom(); }
    bool IsCarried(const BasicEntity&) const override { return false; }
    void ShowSellEffect(engine::Vec3) override { ++sellEffects; }
    void KillHuman(BasicEntity& human) override {
        killed.push_back(human.ItemId());
        human.DestoryGood();
    }
    int GetHumanNum() const override {
        const auto& cards = Entities().GoodIcons;
        return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                              [](const auto& card) { return card && card->ItemType() == kTypeHuman; }));
    }
    bool HasRoomForCards(int cards) const override {
        return FitsInSavedRun(Entities().GoodIcons.size() + static_cast<std::size_t>(cards), 0);
    }

private:
    static EntityManager& Entities() { return *EntityManager::Instance(); }
};
