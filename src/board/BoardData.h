#pragma once

#include "data/DataManager.h"
#include "data/GameIds.h"

#include <string_view>
#include <vector>

// The board's short ways to the data layer, which it reaches through the one DataManager.

inline constexpr int kHumanType = kTypeHuman;
inline constexpr int kEnemyType = kTypeEnemy;
inline constexpr int kSelfProducingType = 11;
inline constexpr std::string_view kNoIds = "0";

inline DataManager& Data() { return *DataManager::Instance; }
inline User& UserData() { return *DataManager::Instance->userData; }
inline void RemoveGroup(User& user, const std::shared_ptr<InfoGroup>& group) { user.RemoveGroup(group.get()); }

/// The pieces of an ID list as text. Stacking types and consumed cards compare as text, the way the
/// tables write them.
inline std::vector<std::string_view> SplitIdText(std::string_view list) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = list.find('|', start);
        pieces.push_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            return pieces;
        }
        start = bar + 1;
    }
}
