#pragma once

#include "data/DataManager.h"
#include "data/GameIds.h"

#include <memory>

// The board's short ways to the data layer, which it reaches through the one DataManager.

inline DataManager& Data() {
    return *DataManager::Instance();
}
inline User& UserData() {
    return *DataManager::Instance()->userData;
}
inline void RemoveGroup(User& user, const std::shared_ptr<InfoGroup>& group) {
    user.RemoveGroup(group.get());
}
