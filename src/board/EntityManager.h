#pragma once

#include "data/SaveRecords.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "platform/Singleton.h"

#include <memory>
#include <string>
#include <vector>

class BasicEntity;
class ParentEntity;
struct EntityInfo;
class TableHost;

/// The board's population: every card on the table and every stack, and all the operations that join
/// and split stacks. Each operation leaves every card's save record in exactly one save group.
class EntityManager final : public engine::Component, public engine::Singleton<EntityManager> {
public:
    /// Every stack made, in order of making. Stacks whose top card was destroyed without a dispose stay
    /// as empty references until a walk drops them.
    std::vector<engine::Ref<ParentEntity>> ItemSParents;
    /// Every card on the table, in order of creation.
    std::vector<engine::Ref<BasicEntity>> GoodIcons;
    /// A stack's evaluation matched a recipe or a producer and its timer is about to start.
    engine::CallbackList<const ParentEntity&, const EntityInfo&> craftBegun;
    /// A card joined or left the table (the HUD's counters).
    engine::CallbackList<> cardsChanged;
    /// A card was sold (the card-limit sell prompt is out of date).
    engine::CallbackList<> cardSold;
    /// A death effect ended with no human left on the table.
    engine::CallbackList<> humansGone;
    /// A short message to pop up over the table (the toast).
    engine::CallbackList<const std::string&> tipShown;

    /// Connects to DataManager, which the scene makes first, so every save carries the cards' positions.
    void Awake() override;
    void OnDestroy() override;

    /// The controller of the table, which the scene hands over before the first card is made; every
    /// card and stack taken in gets it too.
    void SetHost(TableHost& host) { _host = &host; }
    TableHost& Host() const { return *_host; }

    void AddBasicEntity(BasicEntity& basicEntity);
    void RemoveBasicEntity(BasicEntity& basicEntity);
    void RemoveParent(ParentEntity& parentEntity);

    ParentEntity& SetSpecialParentEntity(BasicEntity& _BasicEntity);
    ParentEntity& SetOneBasicEntityToParent(BasicEntity& topBasicEntity, BasicEntity& secondBasicEntity);
    ParentEntity& BasicUnderParent(BasicEntity& topBasicEntity, ParentEntity& childSParentEntity);
    void ParentUnderBasic(ParentEntity& parentEntity, BasicEntity& basicEntity);
    void ItemsParentMerge(ParentEntity& parentEntity, ParentEntity& childItemsparent);
    ParentEntity& SetListBasicToParent(const std::vector<engine::Ref<BasicEntity>>& basicEntities,
                                       const std::shared_ptr<InfoGroup>& newdatainfos);
    void SplitParentEntity(ParentEntity& parentEntity, int _index);
    void SplitParentEntity(ParentEntity& parentEntity, BasicEntity& childBasicEntity);
    void SplitOneBasicEntity(BasicEntity& basicEntity);
    /// The card is sold for its spirit stones and leaves the table; a human or a self-producing card is
    /// only taken out of its stack.
    void SellCard(BasicEntity& card);
    /// A death effect has ended: when no human is left on the table, that is announced (`humansGone`).
    void DeathShown() const;
    /// A self-producing card left alone becomes a stack of one again, so that it goes on producing.
    void KeepProducing(BasicEntity& card);
    void Dispose();

    /// Announces the craft or production the stack's evaluation matched and starts its timer. The first
    /// tick runs here: a time-0 recipe ends (and may dissolve the stack) before this returns.
    void BeginCraft(const ParentEntity& parentEntity, const EntityInfo& info);
    /// The crafts under way, as a save keeps them beside the run.
    void KeepCrafts() const;
    /// After the table of a continued run is rebuilt: each stack still crafting what it crafted when
    /// the run was saved goes on from the seconds it had left.
    void ResumeCrafts();

    // Craft ends, run by the craft timer when it runs out.
    void DeleteSpecial(ParentEntity* parentEntity);
    void Compose1Action(ParentEntity& parentEntity);
    void Compose2Action(ParentEntity& parentEntity);
    void Compose3Action(ParentEntity& parentEntity);

    /// The human nearest to `enemy` within kHumanSightRange, or null.
    BasicEntity* GetNearHuman(const engine::GameObject& enemy) const;
    static constexpr float kHumanSightRange = 999;

    /// The live stacks, in order of making.
    std::vector<ParentEntity*> LiveParents() const;

private:
    engine::ScopedConnection _savingRun;
    TableHost* _host = nullptr;

    /// The stack component on the top card, with the table's controller handed on.
    ParentEntity& AddStack(BasicEntity& top);
    ParentEntity& MakeStackOn(BasicEntity& top);
    ParentEntity& ListNewStack(ParentEntity& stack);
    void ReleaseCard(BasicEntity& card);
    void DissolveToTop(ParentEntity& parentEntity);
    /// The cards as one stack, top first, listed and chained but not yet evaluated.
    ParentEntity& BuildStack(const std::vector<engine::Ref<BasicEntity>>& cards,
                             const std::shared_ptr<InfoGroup>& savedGroup);
    /// Evaluates a stack just built and sizes its collider, unless a time-0 craft has already ended it.
    ParentEntity& EvaluateBuilt(ParentEntity& stack);
    ParentEntity& StandUp(const std::vector<engine::Ref<BasicEntity>>& cards);
    /// The lower part of a split: stood up as a new stack (returned) or, a single card, put down alone.
    ParentEntity* SetDownLowerPart(const std::vector<engine::Ref<BasicEntity>>& lower);
    void Produce(ParentEntity& parentEntity);
    bool ProduceFrom(ParentEntity& parentEntity, BasicEntity& producer);
    int FirstHumanIndex(const ParentEntity& parentEntity) const;
    /// How many cards the end of this craft or production can add to the table at most: what it makes
    /// less what it uses up.
    static int MostCardsAdded(const ParentEntity& parentEntity, const EntityInfo& info);
};
