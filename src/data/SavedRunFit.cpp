#include "data/SavedRunFit.h"

#include <algorithm>
#include <map>

namespace {

/// "Item 99 (2), Item 98 (1)": each missing row once, with how many records named it.
std::string CountsText(const char* sheet, const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [id, count] : counts) {
        text += (text.empty() ? "" : ", ") + std::string(sheet) + " " + std::to_string(id) + " (" +
                std::to_string(count) + ")";
    }
    return text;
}

} // namespace

SavedRunFit FitToTables(User& run, const GameTables& tables) {
    std::size_t cards = 0;
    for (const auto& group : run.basicEntityInfos) {
        cards += group->size();
    }
    SavedRunFit fit;
    if (!FitsInSavedRun(cards, run.bagInfos.size())) {
        fit.refused = "is too large to play (" + std::to_string(cards) + " cards and " +
                           std::to_string(run.bagInfos.size()) + " packs; at most " + std::to_string(kMaxCardsInRun) +
                      " cards and " + std::to_string(kMaxPacksInRun) + " packs)";
        return fit;
    }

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
    return fit;
}
