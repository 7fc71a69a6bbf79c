#include "board/EntityManager.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/CardPhysics.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "data/DataManager.h"
#include "data/ValueRanges.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/VectorErase.h"
#include "services/audio/AudioManager.h"

#include <algorithm>

namespace {

// Copies the half-open range from `from` up to but not including `to`; equal bounds give an empty
// list. With five cards, 0 to 2 gives the first two and 2 to 5 the other three.
std::vector<engine::Ref<BasicEntity>> Slice(const std::vector<engine::Ref<BasicEntity>>& cards, std::size_t from,
                                            std::size_t to) {
    return {cards.begin() + static_cast<std::ptrdiff_t>(from), cards.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Sets only layer, tag and body. The collider size and the card's link to its stack are left to
// the caller.
void MakeLone(BasicEntity& card) {
    card.gameObject().layer = engine::Layer::GameCollider;
    card.gameObject().tag = "normal";
    SetBodySimulated(card, true);
}

} // namespace

void EntityManager::Awake() {
    RegisterInstance();
    _savingRun = DataManager::Instance()->savingRun.Connect([this] {
        for (const auto& card : GoodIcons) {
            if (card) {
                card->SetbasicEntityInfo();
            }
        }
        KeepCrafts();
    });
}

void EntityManager::OnDestroy() {
    UnregisterInstance();
}

void EntityManager::AddBasicEntity(BasicEntity& basicEntity) {
    basicEntity.SetHost(*_host);
    GoodIcons.emplace_back(basicEntity);
    cardsChanged();
}

// The HUD's counters and the card-limit dialog count the same cards: also those eaten or used up.
void EntityManager::RemoveBasicEntity(BasicEntity& basicEntity) {
    engine::EraseLast(GoodIcons, engine::Ref<BasicEntity>(basicEntity));
    cardsChanged();
}

void EntityManager::SellCard(BasicEntity& card) {
    if (card.D_itemEntity->type == kTypeSelfProducing) {
        // It cannot be sold and produces only as a stack of its own, which it keeps or gets back.
        if (ParentEntity* stack = card.ParentEntityInfo(); stack != nullptr && stack->Childrens.size() > 1) {
            SplitOneBasicEntity(card);
            KeepProducing(card);
        }
        return;
    }
    if (card.ParentEntityInfo() != nullptr) {
        SplitOneBasicEntity(card);
    }
    if (card.isHuman) {
        return;
    }
    card.StopRate();
    if (card.D_itemEntity->value1 != 0) {
        UserData().good3 = AddClamped(UserData().good3, card.D_itemEntity->value1, 0, kMaxStones);
    }
    card.DestoryGood();
    _host->ShowSellEffect(card.gameObject().GetPosition());
    AudioManager::Instance()->PlayEffect("sound/chushou", 0.6f);
    cardSold();
}

void EntityManager::DeathShown() const {
    const bool anyHuman = std::any_of(GoodIcons.begin(), GoodIcons.end(),
                                      [](const auto& card) { return card && card->ItemType() == kTypeHuman; });
    if (!anyHuman) {
        humansGone();
    }
}

void EntityManager::RemoveParent(ParentEntity& parentEntity) {
    engine::EraseLast(ItemSParents, engine::Ref<ParentEntity>(parentEntity));
}

// Returns a snapshot, so a caller can dispose stacks while walking it even though ItemSParents
// changes. The raw pointers are good only as long as the stacks themselves exist.
std::vector<ParentEntity*> EntityManager::LiveParents() const {
    std::vector<ParentEntity*> live;
    for (const auto& stack : ItemSParents) {
        if (ParentEntity* parent = stack.Get(); parent != nullptr && !parent->IsDisposed()) {
            live.push_back(parent);
        }
    }
    return live;
}

ParentEntity& EntityManager::AddStack(BasicEntity& top) {
    ParentEntity& stack = top.gameObject().AddComponent<ParentEntity>();
    stack.SetHost(*_host);
    return stack;
}

ParentEntity& EntityManager::MakeStackOn(BasicEntity& top) {
    ParentEntity& stack = AddStack(top);
    stack.SetDataInfos();
    stack.AddTopGood(top);
    return stack;
}

// A stack evaluated with SetState may already have ended a time-0 craft and been dissolved; it is only
// listed and sized when it is still there.
ParentEntity& EntityManager::ListNewStack(ParentEntity& stack) {
    if (!stack.IsDisposed()) {
        ItemSParents.emplace_back(stack);
        stack.SetparentColliderSize();
    }
    return stack;
}

// Makes a stack of a single card, as a self-producing card needs. The returned stack may already
// be disposed, as with the other functions that evaluate before returning.
ParentEntity& EntityManager::SetSpecialParentEntity(BasicEntity& _BasicEntity) {
    ParentEntity& stack = MakeStackOn(_BasicEntity);
    stack.SetState();
    return ListNewStack(stack);
}

// The second card joins before SetState, so the pair is matched together and the top card is never
// evaluated alone.
ParentEntity& EntityManager::SetOneBasicEntityToParent(BasicEntity& topBasicEntity, BasicEntity& secondBasicEntity) {
    ParentEntity& stack = MakeStackOn(topBasicEntity);
    stack.ListAddChild(secondBasicEntity);
    stack.SetState();
    return ListNewStack(stack);
}

// There is no SetState here because ItemsParentMerge evaluates the joined stack itself.
ParentEntity& EntityManager::BasicUnderParent(BasicEntity& topBasicEntity, ParentEntity& childSParentEntity) {
    ParentEntity& stack = MakeStackOn(topBasicEntity);
    ItemsParentMerge(stack, childSParentEntity);
    return ListNewStack(stack);
}

void EntityManager::ParentUnderBasic(ParentEntity& parentEntity, BasicEntity& basicEntity) {
    parentEntity.ListAddChild(basicEntity);
    parentEntity.SetState();
    parentEntity.SetparentColliderSize();
}

// Appends the child stack's cards, in order, below those of `parentEntity`, then ends the child
// stack. Both running crafts are stopped, since neither was started for the combined cards.
void EntityManager::ItemsParentMerge(ParentEntity& parentEntity, ParentEntity& childItemsparent) {
    // Copied so that the list being added is independent of the child stack's own, which is still
    // in use until its disposal.
    const std::vector<engine::Ref<BasicEntity>> moved = childItemsparent.Childrens;
    parentEntity.ListAddChild(moved);
    parentEntity.StopCurrentRate();
    childItemsparent.StopCurrentRate();
    // The dropped stack's top card now lies inside this one and covers only itself again.
    childItemsparent.RSetparentColliderSize();
    // The dropped stack's cards now belong here; its record and group go before anything is evaluated.
    RemoveParent(childItemsparent);
    childItemsparent.Dispose();
    parentEntity.SetState();
    parentEntity.SetparentColliderSize();
}

ParentEntity& EntityManager::SetListBasicToParent(const std::vector<engine::Ref<BasicEntity>>& basicEntities,
                                                  const std::shared_ptr<InfoGroup>& newdatainfos) {
    return EvaluateBuilt(BuildStack(basicEntities, newdatainfos));
}

// Every card joins before the stack is evaluated, once: evaluating after each card would end a time-0
// craft of the first cards while the others are still outside the stack and outside every save group.
ParentEntity& EntityManager::BuildStack(const std::vector<engine::Ref<BasicEntity>>& cards,
                                        const std::shared_ptr<InfoGroup>& savedGroup) {
    BasicEntity& first = *cards.front();
    ParentEntity& stack = AddStack(first);
    first.SetParentEntityInfo(&stack);
    if (savedGroup) {
        RemoveGroup(UserData(), savedGroup);
    }
    stack.SetDataInfos();
    stack.SetChildrens({cards.front()});
    for (std::size_t i = 1; i < cards.size(); ++i) {
        stack.ListAddChild(*cards[i]);
    }
    ItemSParents.emplace_back(stack);
    stack.AllResetChild();
    return stack;
}

ParentEntity& EntityManager::EvaluateBuilt(ParentEntity& stack) {
    stack.SetState();
    if (!stack.IsDisposed()) {
        stack.SetparentColliderSize();
    }
    return stack;
}

void EntityManager::ReleaseCard(BasicEntity& card) {
    card.gameObject().SetParent(&_host->Gamecontent(), engine::KeepWorldPosition::Yes);
    MakeLone(card);
    card.SetParentEntityInfo(nullptr);
}

void EntityManager::KeepProducing(BasicEntity& card) {
    if (card.ItemType() == kTypeSelfProducing && card.ParentEntityInfo() == nullptr) {
        SetSpecialParentEntity(card);
    }
}

void EntityManager::DissolveToTop(ParentEntity& parentEntity) {
    if (BasicEntity& top = *parentEntity.Childrens.front(); top.ItemType() == kTypeSelfProducing) {
        // A self-producing card produces only as a stack, so it stays one: of itself alone.
        parentEntity.SetChildrens({parentEntity.Childrens.front()});
        parentEntity.StopCraft();
        parentEntity.SetparentColliderSize();
        top.gameObject().tag = "normal";
        SetBodySimulated(top, true);
        parentEntity.SetState();
        return;
    }
    parentEntity.StopCurrentRate();
    parentEntity.RSetparentColliderSize();
    BasicEntity& top = *parentEntity.Childrens.front();
    MakeLone(top);
    top.SetParentEntityInfo(nullptr);
    RemoveParent(parentEntity);
    parentEntity.Dispose();
}

ParentEntity& EntityManager::StandUp(const std::vector<engine::Ref<BasicEntity>>& cards) {
    ParentEntity& stack = BuildStack(cards, nullptr);
    // A top card from inside a stack lies on the table like any top card before anything is matched.
    BasicEntity& top = *stack.Childrens.front();
    top.gameObject().tag = "normal";
    SetBodySimulated(top, true);
    return EvaluateBuilt(stack);
}

// Returns a stack only for two or more cards, and that stack may already be disposed by its
// evaluation. A single card yields null, even when KeepProducing gives it a stack of its own.
ParentEntity* EntityManager::SetDownLowerPart(const std::vector<engine::Ref<BasicEntity>>& lower) {
    if (lower.size() >= 2) {
        return &StandUp(lower);
    }
    if (lower.size() == 1) {
        ReleaseCard(*lower.front());
        KeepProducing(*lower.front());
    }
    return nullptr;
}

// The card at `_index` becomes the top of the lower part: 2 in a stack of five leaves cards 0 and
// 1 here and sets down 2, 3 and 4. The index must lie within the stack. The upper part is not
// evaluated here.
void EntityManager::SplitParentEntity(ParentEntity& parentEntity, int _index) {
    parentEntity.StopCurrentRate();
    const auto cards = parentEntity.Childrens;
    const auto index = static_cast<std::size_t>(_index);
    const auto upper = Slice(cards, 0, index);
    const auto lower = Slice(cards, index, cards.size());
    parentEntity.SetChildrens(upper);
    parentEntity.RSetparentColliderSize();
    if (upper.size() >= 2) {
        parentEntity.SetparentColliderSize();
    } else if (upper.size() == 1) {
        // The craft end goes on with this stack and disposes it itself.
        MakeLone(*upper.front());
    }
    SetDownLowerPart(lower);
}

void EntityManager::SplitParentEntity(ParentEntity& parentEntity, BasicEntity& childBasicEntity) {
    const int found = parentEntity.IndexOf(childBasicEntity);
    // The top card has nothing above it to split from, and a negative index means the card is not
    // in this stack. Past this point the upper part has at least one card.
    if (found <= 0) {
        return;
    }
    const auto cards = parentEntity.Childrens;
    const auto index = static_cast<std::size_t>(found);
    const auto upper = Slice(cards, 0, index);
    const auto lower = Slice(cards, index, cards.size());
    if (upper.size() >= 2) {
        parentEntity.SetChildrens(upper);
        parentEntity.StopCurrentRate();
        parentEntity.SetState();
        parentEntity.SetparentColliderSize();
    } else {
        DissolveToTop(parentEntity);
    }
    if (ParentEntity* stood = SetDownLowerPart(lower); stood != nullptr && !stood->IsDisposed()) {
        stood->SetState();
    }
}

// Takes one card out of the middle, top or bottom, and lets the rest lie as separate parts. Taking
// card 1 out of four dissolves the stack to card 0, stands cards 2 and 3 up as a new stack, and
// releases card 1 last.
void EntityManager::SplitOneBasicEntity(BasicEntity& basicEntity) {
    ParentEntity* parentEntity = basicEntity.ParentEntityInfo();
    if (parentEntity == nullptr) {
        return;
    }
    const auto cards = parentEntity->Childrens;
    const auto index = static_cast<std::size_t>(parentEntity->IndexOf(basicEntity));
    const auto upper = Slice(cards, 0, index);
    const auto lower = Slice(cards, index + 1, cards.size());
    // The stack component sits on the top card, so when that card leaves, this stack ends and any
    // cards below get a new one.
    if (upper.empty()) {
        parentEntity->StopCurrentRate();
        // The card carried the stack's collider; alone it gets a card's own size again.
        parentEntity->RSetparentColliderSize();
        RemoveParent(*parentEntity);
        parentEntity->Dispose();
    } else if (upper.size() == 1) {
        parentEntity->SetChildrens(upper);
        DissolveToTop(*parentEntity);
    } else {
        parentEntity->SetChildrens(upper);
        parentEntity->SetparentColliderSize();
    }
    SetDownLowerPart(lower);
    ReleaseCard(basicEntity);
}

void EntityManager::Dispose() {
    // Stacks are ended properly first, so that no craft timer outlives the board and the saved groups
    // go with them; then every card. Both go last first, so each leaves its list from the end.
    const std::vector<ParentEntity*> stacks = LiveParents();
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it) {
        (*it)->Dispose();
    }
    ItemSParents.clear();
    // Walks a copy, because destroyed cards leave GoodIcons during the loop.
    const auto cards = GoodIcons;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (BasicEntity* card = it->Get()) {
            card->DestoryGood();
        }
    }
}

BasicEntity* EntityManager::GetNearHuman(const engine::GameObject& enemy) const {
    BasicEntity* nearest = nullptr;
    float best = kHumanSightRange;
    const engine::Vec3 from = enemy.GetPosition();
    for (const auto& ref : GoodIcons) {
        BasicEntity* card = ref.Get();
        if (card == nullptr || card->ItemType() != kTypeHuman) {
            continue;
        }
        const float distance = engine::Distance(card->gameObject().GetPosition(), from);
        if (distance <= best) {
            best = distance;
            nearest = card;
        }
    }
    return nearest;
}
