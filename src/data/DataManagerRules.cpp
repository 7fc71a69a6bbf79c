#include "data/DataManager.h"

#include "data/GameIds.h"
#include "data/TextLists.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <cassert>

namespace {

/// The first row in sheet order that passes `test`: when two recipes fit, the earlier one wins.
template <class Row, class Test>
std::shared_ptr<const Row> FirstRow(const RowDictionary<Row>& rows, Test test) {
    // The dictionary iterates in insertion order; a hashed or sorted map here would change which
    // of two fitting recipes is made.
    for (const auto& [id, row] : rows) {
        if (test(*row)) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

bool DataManager::CountsAsHuman(int itemId) const {
    // The excluded ID is tested first and needs no lookup; every other ID must be a key of the
    // item dictionary.
    return itemId != kItemUncountedHuman && D_itemList[itemId]->type == kTypeHuman;
}

bool DataManager::IsMatchInfo(const std::vector<int>& bigList, const std::vector<int>& smallList) {
    if (bigList.size() < smallList.size() || smallList.empty()) {
        return false;
    }
    // Only the lowest cards of the stack are compared; whatever lies above them does not matter.
    std::vector<int> tail(bigList.end() - static_cast<std::ptrdiff_t>(smallList.size()), bigList.end());
    for (const int id : smallList) {
        const auto found = std::find(tail.begin(), tail.end(), id);
        if (found == tail.end()) {
            return false;
        }
        tail.erase(found);
    }
    return true;
}

bool DataManager::GetHasNeedIDS(const IdList& needIDs, const std::vector<int>& ids, int needHuman) const {
    // Removing humans decides which cards form the tail. If 9 is a counting human, the stack {4,
    // 9, 6} with one human needed becomes {4, 6} and meets {4, 6}. With `needHuman` 0 nothing is
    // removed, the tail is {9, 6} and the same need fails.
    std::vector<int> work = ids;
    if (needHuman > 0) {
        if (work.empty()) {
            return false;
        }
        // Every counting human leaves the list, also beyond the number needed.
        needHuman -= static_cast<int>(std::erase_if(work, [this](int id) { return CountsAsHuman(id); }));
        if (needHuman > 0) {
            return false;
        }
    }
    // "0" needs no card at all.
    return needIDs.ids.empty() || IsMatchInfo(work, needIDs.ids);
}

std::shared_ptr<const Compose3Entity> DataManager::GetIsCompose3(const std::vector<int>& ids) const {
    return FirstRow(D_compose3List,
                    [&](const Compose3Entity& row) { return GetHasNeedIDS(row.compose_data, ids, row.compose_human); });
}

std::shared_ptr<const Compose1Entity> DataManager::GetIsCompose(const std::vector<int>& ids) const {
    return FirstRow(D_compose1List,
                    [&](const Compose1Entity& row) { return GetHasNeedIDS(row.compose_data, ids, row.compose_human); });
}

std::shared_ptr<const Compose2Entity> DataManager::GetIsSpecial(std::string_view needspecialID,
                                                                const std::vector<int>& ids) const {
    return FirstRow(D_compose2List, [&](const Compose2Entity& row) {
        return row.needspecial == needspecialID && GetHasNeedIDS(row.needIDS, ids, row.needhuman);
    });
}

// Weighted draw over the filled slots; shares need not add up to 100, as the draw is scaled by
// their sum. With shares 30 and 70 and x = 45, the first slot leaves 15 and the second brings it
// to -55, so the second is chosen.
std::shared_ptr<const ItemEntity> DataManager::OutPutGetItem(const OutputEntity& outputEntity) const {
    const auto slots = OutputSlots(outputEntity);
    double total = 0;
    for (const ItemSlot& slot : slots) {
        // Empty slots must be skipped in both loops alike, or the total would not fit the shares
        // subtracted below.
        if (slot.item != 0) {
            total += slot.share;
        }
    }
    double x = engine::SharedRandom().NextDouble() * total;
    for (const ItemSlot& slot : slots) {
        if (slot.item == 0) {
            continue;
        }
        x -= slot.share;
        if (x <= 0) {
            return D_itemList[slot.item];
        }
    }
    // Rounding in the subtractions can leave x just above zero after the last slot; the first item
    // then stands in.
    return D_itemList[outputEntity.item1];
}

std::vector<std::shared_ptr<const ItemEntity>> DataManager::GetEnemyDrop(int enemyID) const {
    std::vector<std::shared_ptr<const ItemEntity>> drops;
    const auto slots = FightSlots(*D_fightList[enemyID]);
    // Each slot is rolled on its own, so one enemy may drop nothing, several items or the same
    // item twice. The item is looked up only after its roll succeeds.
    for (std::size_t n = 0; n < slots.size(); ++n) {
        // Strictly below: a chance of 0 never drops and a chance of p drops with probability p / 100.
        if (engine::SharedRandom().NextDouble() * 100 < slots[n].share) {
            drops.push_back(D_itemList[slots[n].item]);
            if (n == 0) {
                engine::Log::Trace("**");
            }
        }
    }
    return drops;
}

int DataManager::GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2) {
    std::vector<int> candidates;
    std::copy_if(arr1.begin(), arr1.end(), std::back_inserter(candidates),
                 [&arr2](int id) { return std::find(arr2.begin(), arr2.end(), id) == arr2.end(); });
    if (candidates.empty()) {
        return 0;
    }
    // The shared generator, so that a seeded run teaches the same recipes again.
    return candidates[static_cast<std::size_t>(engine::SharedRandom().Range(0, static_cast<int>(candidates.size())))];
}
