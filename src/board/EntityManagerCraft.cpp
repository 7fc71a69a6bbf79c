/*
 * Turns a finished craft into its results on the table. DeleteSpecial picks one action from the
 * row that the stack's last evaluation stored; the action makes or feeds cards and takes used ones
 * out. DeleteSpecial then looks at how many cards remain, and keeps, dissolves, disposes or
 * re-evaluates the stack before saving. The actions change Childrens directly, so indexes found
 * before a split or delete do not hold after it.
 */
#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/OutputManager.h"
#include "board/ParentEntity.h"

// The search starts at 1 because a split at the top would leave nothing above it; a human on top
// therefore gives -1, as does a stack without one.
int EntityManager::FirstHumanIndex(const ParentEntity& parentEntity) const {
    for (std::size_t i = 1; i < parentEntity.Childrens.size(); ++i) {
        if (parentEntity.Childrens[i]->ItemType() == kHumanType) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void EntityManager::DeleteSpecial(ParentEntity* parentEntity) {
    if (parentEntity == nullptr) {
        return;
    }
    parentEntity->HideLoadingRect();
    // A local copy of the pointer keeps this result alive when an action calls SetState, which
    // replaces the stack's own.
    const std::shared_ptr<EntityInfo> info = parentEntity->NowEntityInfo();
    if (!info) {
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
    if (cards.size() == 1 && cards.front()->ItemType() == kSelfProducingType) {
        // A self-producing card keeps its one-card stack.
    } else if (cards.size() == 1) {
        DissolveToTop(*parentEntity);
    } else if (cards.empty()) {
        RemoveParent(*parentEntity);
        parentEntity->Dispose();
    } else {
        // A time-0 craft can empty the stack inside SetState; the three calls after it accept an
        // empty Childrens.
        parentEntity->SetState();
        parentEntity->SetAllDown();
        parentEntity->AllResetChild();
        parentEntity->SetparentColliderSize();
    }
    Data().SaveUserData();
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
    // With times 3 and no earlier uses, the count goes 2, 1, 0 and the third call returns true;
    // that last production still yields its card.
    const bool usedUp = OutputManager::GetInstance()->OutputInfoRed(*row, producer);
    producer.ShowUsesLeft();
    parentEntity.CreateNear(Data().OutPutGetItem(*row), producer);
    return usedUp;
}

void EntityManager::Produce(ParentEntity& parentEntity) {
    BasicEntity& top = *parentEntity.Childrens.front();
    if (top.ItemType() == kSelfProducingType && Data().D_outputList.Contains(top.ItemId())) {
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
        if (worker.ItemType() != kHumanType || !Data().D_outputList.Contains(producer.ItemId())) {
            continue;
        }
        if (ProduceFrom(parentEntity, producer)) {
            // The split changes Childrens, so the walk ends here and pairs further down wait for
            // another run.
            SplitOneBasicEntity(producer);
            producer.DestoryGood();
            Data().SaveUserData();
            return;
        }
        parentEntity.SetState();
    }
}
