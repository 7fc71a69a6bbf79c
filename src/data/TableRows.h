#pragma once

#include "data/TextLists.h"

#include <array>
#include <string>
#include <utility>

// One record per row of the twelve content sheets. Field names are the sheets' column names, so a
// designer's column and the code that reads it carry the same word.

struct ItemEntity {
    int ID = 0;
    int type = 0;
    std::string name;
    std::string des;
    std::string res;
    int quality = 0;
    int value1 = 0;
    int value2 = 0;
};

struct ItemTypeEntity {
    int type = 0;
    IdList downType;
};

struct Compose1Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int time = 0;
    int compose_getID = 0;
    IdList compose_data;
    int compose_human = 0;
};

struct Compose2Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int time = 0;
    int specialway_getID = 0;
    std::string needspecial;
    IdList needIDS;
    int needisDestory = 0;
    int needhuman = 0;
};

struct Compose3Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int attribute = 0;
    int num = 0;
    int time = 0;
    IdList compose_data;
    int compose_human = 0;
};

struct OutputEntity {
    int ID = 0;
    int time = 0;
    int times = 0;
    int item1 = 0;
    int item2 = 0;
    int item3 = 0;
    int item4 = 0;
    int item5 = 0;
    int item6 = 0;
    int weight1 = 0;
    int weight2 = 0;
    int weight3 = 0;
    int weight4 = 0;
    int weight5 = 0;
    int weight6 = 0;
};

struct FightEntity {
    int ID = 0;
    int dropID1 = 0;
    int dropID2 = 0;
    int dropID3 = 0;
    int probability1 = 0;
    int probability2 = 0;
    int probability3 = 0;
};

struct BagPriceEntity {
    int ID = 0;
    std::string name;
    std::string res;
    int price = 0;
    int type = 0;
    int times = 0;
};

struct BagEntity {
    int ID = 0;
    int type = 0;
    int itemID = 0;
    std::string itemName;
    int weight = 0;
    int stage = 0;
};

struct TaskEntity {
    int ID = 0;
    std::string taskDes;
    int reward = 0;
    /// Making a card of this Item ID completes the task; 0 when only a fixed game event does.
    int completeItem = 0;
};

struct YearEntity {
    int ID = 0;
    std::string year;
    int time = 0;
    int card = 0;
    int satiety = 0;
    int tradingRowTimes = 0;
    int godTimes = 0;
    int godID = 0;
};

struct ComposeEntity {
    int ID = 0;
    int type = 0;
    std::string itemName;
    std::string time;
    std::string material1;
    std::string value1;
    std::string material2;
    std::string value2;
    std::string material3;
    std::string value3;
    std::string material4;
    std::string value4;
    std::string material5;
    std::string value5;
};

/// A producer slot or a loot slot: the Item ID with its weight or chance.
struct ItemSlot {
    int item = 0;
    int share = 0;
};

inline std::array<ItemSlot, 6> OutputSlots(const OutputEntity& row) {
    return {{{row.item1, row.weight1},
             {row.item2, row.weight2},
             {row.item3, row.weight3},
             {row.item4, row.weight4},
             {row.item5, row.weight5},
             {row.item6, row.weight6}}};
}

inline std::array<ItemSlot, 3> FightSlots(const FightEntity& row) {
    return {{{row.dropID1, row.probability1}, {row.dropID2, row.probability2}, {row.dropID3, row.probability3}}};
}
