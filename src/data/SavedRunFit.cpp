#include "data/SavedRunFit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace {

/// "Item 99 (2), Item 98 (1)": each missing row once, with how many records named it.
std::string CountsText(const char* sheet, const std::map<int, int>& counts) {
    std::string text;
    // A `std::map` iterates by ascending key, so counts of 2 for 99 and 1 for 98 give "Item 98
    // (1), Item 99 (2)".
    for (const auto& [id, count] : counts) {
        text += (text.empty() ? "" : ", ") + std::string(sheet) + " " + std::to_string(id) + " (" +
                std::to_string(count) + ")";
    }
    return text;
}

/// A current task the tables lack moves on to the next task of the chain, or past its last one (where a
/// run that has claimed every task stands); the text says so, empty when the task is one of the rows.
std::string FitTask(User& run, const GameTables& tables) {
    if (tables.D_taskList.Contains(run.nowTaskid) || tables.D_task.Sheet1.empty()) {
        return {};
    }
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    for (const auto& task : tables.D_task.Sheet1) {
        if (task->ID > run.nowTaskid) {
            next = std::min<std::int64_t>(next, task->ID);
        }
        last = std::max<std::int64_t>(last, task->ID);
    }
    if (run.nowTaskid == last + 1) {
        return {};
    }
    const std::int64_t fitted = next != std::numeric_limits<std::int64_t>::max() ? next : last + 1;
    if (fitted > std::numeric_limits<int>::max()) {
        return {};
    }
    const std::string text =
        "task " + std::to_string(run.nowTaskid) + " is not in Task1, moved on to task " + std::to_string(fitted);
    run.nowTaskid = static_cast<int>(fitted);
    return text;
}

} // namespace

engine::Result<SavedRunFit> FitToTables(User& run, const GameTables& tables) {
    std::size_t cards = 0;
    for (const auto& group : run.basicEntityInfos) {
        cards += group->size();
    }
    if (!FitsInSavedRun(cards, run.bagInfos.size())) {
        return engine::Failure("is too large to play (" + std::to_string(cards) + " cards and " +
                               std::to_string(run.bagInfos.size()) + " packs; at most " +
                               std::to_string(kMaxCardsInRun) + " cards and " + std::to_string(kMaxPacksInRun) +
                               " packs)");
    }
    SavedRunFit fit;

    std::map<int, int> missingItems;
    for (const auto& group : run.basicEntityInfos) {
        std::erase_if(*group, [&](const auto& record) {
            const bool missing = !tables.D_itemList.Contains(record->ID);
            if (missing) {
                ++missingItems[record->ID];
            }
            return missing;
        });
    }
    const auto emptyGroups = std::erase_if(run.basicEntityInfos, [](const auto& group) { return group->empty(); });

    std::map<int, int> missingPacks;
    std::erase_if(run.bagInfos, [&](const auto& pack) {
        const bool missing = !tables.D_bagPriceList.Contains(pack->ID);
        if (missing) {
            ++missingPacks[pack->ID];
        }
        return missing;
    });

    std::string dropped;
    if (!missingItems.empty()) {
        dropped += "cards of " + CountsText("Item", missingItems);
    }
    if (!missingPacks.empty()) {
        dropped += (dropped.empty() ? "" : "; ") + std::string("packs of ") + CountsText("BagPrice", missingPacks);
    }
    if (!dropped.empty()) {
        fit.dropped = "names rows the tables do not have, dropped: " + dropped;
    } else if (emptyGroups > 0) {
        fit.dropped = "holds " + std::to_string(emptyGroups) + " empty card groups, dropped";
    }
    if (const std::string task = FitTask(run, tables); !task.empty()) {
        fit.dropped += (fit.dropped.empty() ? "" : "; ") + task;
    }
    return fit;
}
