#include "flow/TaskProgress.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityInfo.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "flow/GameControll.h"
#include "flow/shop/PackShop.h"

namespace {

/// The task that beginning this craft or production completes, or 0.
int TaskOfCraft(const ParentEntity& stack, const EntityInfo& info) {
    if (info.EntityState == EntityState::compose2) {
        return info.D_Compose2Entity->ID == kFabricatorRecipe ? kTaskStartFabricator : 0;
    }
    if (info.EntityState != EntityState::output) {
        return 0;
    }
    // Only a producer a human works counts; a self-producing card working on its own does not.
    const BasicEntity* top = stack.GetTopParent();
    if (top != nullptr && top->ItemType() == kTypeSelfProducing && top->ItemId() == info.D_outputEntity->ID) {
        return 0;
    }
    switch (info.D_outputEntity->ID) {
    case kFirstWorkedProducer:
        return kTaskWorkFirstProducer;
    case kSecondWorkedProducer:
        return kTaskWorkSecondProducer;
    default:
        return 0;
    }
}

// What a rebuilt table holds was on the table when the run was saved and has counted then; counting it
// again would complete the task of a card that came from a pack.
bool Rebuilding() {
    return GameControll::Instance()->IsRebuilding();
}

} // namespace

void TaskProgress::Awake() {
    _cardMade = GameControll::Instance()->cardMade.Connect([this](int itemId) {
        if (!Rebuilding()) {
            OnCardMade(itemId);
        }
    });
    _craftBegun =
        EntityManager::Instance()->craftBegun.Connect([this](const ParentEntity& stack, const EntityInfo& info) {
            if (!Rebuilding()) {
                OnCraftBegun(stack, info);
            }
        });
    _packPlaced = PackShop::Instance()->packPlaced.Connect([](int kind) {
        if (kind == kFirstPackKind && !Rebuilding()) {
            Data().AddOverTask(kTaskPlaceFirstPack);
        }
    });
    _packOpened = PackShop::Instance()->packOpened.Connect([](int kind) {
        if (kind == kFirstPackKind) {
            Data().AddOverTask(kTaskOpenFirstPack);
        }
    });
}

void TaskProgress::OnCardMade(int itemId) {
    DataManager& data = Data();
    if (const int task = TaskOfCreatedItem(itemId); task != 0) {
        data.AddOverTask(task);
    }
    // The task table is searched as well, without stopping at the first match, since several rows
    // may name the same item.
    for (const auto& task : data.D_task.Sheet1) {
        if (task->completeItem == itemId) {
            data.AddOverTask(task->ID);
        }
    }
}

void TaskProgress::OnCraftBegun(const ParentEntity& stack, const EntityInfo& info) {
    if (const int task = TaskOfCraft(stack, info); task != 0) {
        Data().AddOverTask(task);
    }
}
