#include "board/BasicEntity.h"
#include "board/BasicEntityRateManager.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/OutputManager.h"
#include "board/ParentEntity.h"
#include "board/RateInfo.h"
#include "board/TableHost.h"
#include "data/DataManager.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace {

/// The craft timer of a stack that is crafting, or null.
RateInfo* CraftTimer(const ParentEntity* stack) {
    if (stack == nullptr || stack->IsDisposed() || stack->Childrens.empty() || !stack->NowEntityInfo()) {
        return nullptr;
    }
    return stack->NowEntityInfo()->RateInfo.get();
}

} // namespace

void EntityManager::KeepCrafts() const {
    std::vector<TableProgress::Craft>& kept = Data().table.crafts;
    kept.clear();
    for (const auto& ref : ItemSParents) {
        if (const RateInfo* timer = CraftTimer(ref.Get())) {
            kept.push_back({.top = ref->Childrens.front()->basicEntityInfo,
                            .row = ref->NowEntityInfo()->MatchedRowId(),
                            .total = timer->allneedtime,
                            .left = std::max(timer->leavetime, 0.0f)});
        }
    }
}

void EntityManager::ResumeCrafts() {
    for (const auto& ref : ItemSParents) {
        RateInfo* timer = CraftTimer(ref.Get());
        if (timer == nullptr) {
            continue;
        }
        const std::optional<TableProgress::Craft> saved =
            Data().TakeCraftToResume(*ref->Childrens.front()->basicEntityInfo);
        if (saved && saved->row == ref->NowEntityInfo()->MatchedRowId() && saved->total == timer->allneedtime) {
            timer->leavetime = std::min(timer->leavetime, saved->left);
        }
    }
}

int EntityManager::FirstHumanIndex(const ParentEntity& parentEntity) const {
    for (std::size_t i = 1; i < parentEntity.Childrens.size(); ++i) {
        if (parentEntity.Childrens[i]->ItemType() == kTypeHuman) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EntityManager::BeginCraft(const ParentEntity& parentEntity, const EntityInfo& info) {
    craftBegun(parentEntity, info);
    BasicEntityRateManager::Instance()->StartRate(info.RateInfo);
}

void EntityManager::DeleteSpecial(ParentEntity* parentEntity) {
    if (parentEntity == nullptr) {
        return;
    }
    parentEntity->HideLoadingRect();
    const std::shared_ptr<EntityInfo> info = parentEntity->NowEntityInfo();
    if (!info) {
        return;
    }
    // A run must stay one that can be stored: on a full table the craft is held, nothing made or used
    // up, and starts over until cards are sold.
    if (!_host->HasRoomForCards(MostCardsAdded(*parentEntity, *info))) {
        engine::Log::Write("the table is full: a craft is held until cards are sold");
        tipShown(std::string(TableHost::kTableFullTip));
        parentEntity->SetState();
        return;
    }
    if (info->D_Compose1Entity) {
        Compose1Action(*parentEntity);
    } else if (info->D_Compose3Entity) {
        Compose3Action(*parentEntity);
    } else if (info->D_Compose2Entity) {
        Compose2Action(*parentEntity);
    } else if (info->D_outputEntity) {
        Produce(*parentEntity);
    }

    const auto& cards = parentEntity->Childrens;
    if (cards.size() == 1 && cards.front()->ItemType() == kTypeSelfProducing) {
        // A self-producing card keeps its one-card stack.
    } else if (cards.size() == 1) {
        DissolveToTop(*parentEntity);
    } else if (cards.empty()) {
        RemoveParent(*parentEntity);
        parentEntity->Dispose();
    } else {
        parentEntity->SetState();
        parentEntity->SetAllDown();
        parentEntity->AllResetChild();
        parentEntity->SetparentColliderSize();
    }
    Data().SaveUserData();
}

int EntityManager::MostCardsAdded(const ParentEntity& parentEntity, const EntityInfo& info) {
    const auto used = [](const IdList& cards) { return static_cast<int>(cards.ids.size()); };
    if (const auto& row = info.D_Compose1Entity) {
        return 1 - used(row->compose_data);
    }
    if (info.D_Compose3Entity) {
        return 0;
    }
    if (const auto& row = info.D_Compose2Entity) {
        return 1 - (row->needisDestory == 1 ? used(row->needIDS) : 0);
    }
    if (!info.D_outputEntity) {
        return 0;
    }
    const auto& cards = parentEntity.Childrens;
    if (cards.front()->ItemType() == kTypeSelfProducing && Data().D_outputList.Contains(cards.front()->ItemId())) {
        return 1;
    }
    int workedProducers = 0;
    for (std::size_t i = 1; i < cards.size(); ++i) {
        workedProducers +=
            cards[i]->ItemType() == kTypeHuman && Data().D_outputList.Contains(cards[i - 1]->ItemId()) ? 1 : 0;
    }
    return workedProducers;
}

void EntityManager::Compose1Action(ParentEntity& parentEntity) {
    const auto row = parentEntity.NowEntityInfo()->D_Compose1Entity;
    // The new card comes first because its drop point is taken from the top card, which the delete
    // below may remove.
    parentEntity.InitCreateGood(row->compose_getID);
    if (row->compose_human != 0) {
        if (const int human = FirstHumanIndex(parentEntity); human > 0) {
            SplitParentEntity(parentEntity, human);
        }
    }
    parentEntity.DeleteGoodIcons(row->compose_data);
}

void EntityManager::Compose3Action(ParentEntity& parentEntity) {
    const auto row = parentEntity.NowEntityInfo()->D_Compose3Entity;
    if (row->compose_human != 0) {
        if (const int human = FirstHumanIndex(parentEntity); human > 0) {
            // The human eats before the split, while its index still points into this stack.
            parentEntity.Childrens[static_cast<std::size_t>(human)]->EatGood(*row);
            SplitParentEntity(parentEntity, human);
        }
    }
    parentEntity.DeleteGoodIcons(row->compose_data);
}

void EntityManager::Compose2Action(ParentEntity& parentEntity) {
    const auto row = parentEntity.NowEntityInfo()->D_Compose2Entity;
    parentEntity.InitCreateGood(row->specialway_getID);
    if (row->needisDestory == 1) {
        // Here the delete precedes the split, so the human's index is looked up afterwards: with
        // [A, human] and A deleted, the human moves to 0 and no split is made.
        parentEntity.DeleteGoodIcons(row->needIDS);
        if (row->needhuman != 0) {
            if (const int human = FirstHumanIndex(parentEntity); human > 0) {
                SplitParentEntity(parentEntity, human);
            }
        }
    } else {
        parentEntity.SetState();
    }
}

bool EntityManager::ProduceFrom(ParentEntity& parentEntity, BasicEntity& producer) {
    const auto& row = Data().D_outputList[producer.ItemId()];
    const bool usedUp = OutputManager::Instance()->OutputInfoRed(*row, producer);
    producer.ShowUsesLeft();
    parentEntity.CreateNear(Data().OutPutGetItem(*row), producer);
    return usedUp;
}

void EntityManager::Produce(ParentEntity& parentEntity) {
    BasicEntity& top = *parentEntity.Childrens.front();
    if (top.ItemType() == kTypeSelfProducing && Data().D_outputList.Contains(top.ItemId())) {
        if (ProduceFrom(parentEntity, top)) {
            SplitOneBasicEntity(top);
            top.DestoryGood();
        } else {
            parentEntity.SetState();
        }
        return;
    }
    // Every producer with a human right below it works when the first pair's timer runs out.
    for (std::size_t i = 1; i < parentEntity.Childrens.size(); ++i) {
        BasicEntity& worker = *parentEntity.Childrens[i];
        BasicEntity& producer = *parentEntity.Childrens[i - 1];
        if (worker.ItemType() != kTypeHuman || !Data().D_outputList.Contains(producer.ItemId())) {
            continue;
        }
        if (ProduceFrom(parentEntity, producer)) {
            SplitOneBasicEntity(producer);
            producer.DestoryGood();
            Data().SaveUserData();
            return;
        }
        parentEntity.SetState();
    }
}
