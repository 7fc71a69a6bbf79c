#pragma once

#include "data/GameIds.h"
#include "data/InsertionOrderedMap.h"
#include "platform/VectorErase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The saved run. Member order is the order of the stored text's members, so do not reorder fields.

/// One card on the table. Shared: the card and its save group hold the same object.
struct BasicEntityInfo {
    float x = 0;
    float y = 0;
    float z = 0;
    int ID = 0;
    int MaxHp = 0;
    int Hp = 0;
    int MaxAttack = 0;
    int Attack = 0;
    int overTime = 0;
};

/// One unopened pack on the table. Shared between the pack and `User.bagInfos`.
struct BagInfo {
    float x = 0;
    float y = 0;
    float z = 0;
    int ID = 0;
};

/// A save group: a lone card's own record, or a stack's records top card first. The group object is
/// owned by the card or the stack and is the same object as its entry in `User.basicEntityInfos`.
using InfoGroup = std::vector<std::shared_ptr<BasicEntityInfo>>;

/// Known recipe IDs; shared so that `User.peifang` and `AllPeifang.peifang` can be one list.
using RecipeList = std::vector<int>;

struct User {
    int good1 = 0;
    int good2 = 0;
    int good3 = 0;
    std::vector<std::shared_ptr<InfoGroup>> basicEntityInfos;
    std::vector<std::shared_ptr<BagInfo>> bagInfos;
    int year = 0;
    int MaxhumanID = 0;
    int yearTime = 0;
    int nowYearAllTime = 0;
    int nowTaskid = kFirstTask;
    bool isfirst = true;
    std::vector<int> overTaskid;
    std::vector<int> getTaskid;
    std::shared_ptr<RecipeList> peifang = std::make_shared<RecipeList>();
    InsertionOrderedMap<std::string, int> bagtimes;

    /// A group newly formed goes at the end, so the groups stay in the order they were last formed.
    void AddGroup(std::shared_ptr<InfoGroup> group) { basicEntityInfos.push_back(std::move(group)); }

    /// Removes that very group object (not an equal one); false when it is not in the saved run.
    bool RemoveGroup(const InfoGroup* group) {
        return engine::EraseLastIf(basicEntityInfos, [group](const auto& saved) { return saved.get() == group; });
    }
};

struct AllPeifang {
    std::shared_ptr<RecipeList> peifang = std::make_shared<RecipeList>();
};
