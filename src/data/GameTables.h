#pragma once

#include "data/InsertionOrderedMap.h"
#include "data/TableRows.h"

#include <memory>
#include <vector>

/// One sheet's rows in authoring order. Rows are shared read-only: the tables never change once loaded.
template <class Row>
struct SheetTable {
    std::vector<std::shared_ptr<const Row>> Sheet1;
    /// The spreadsheet row of each entry of `Sheet1`, so that a problem can point the designer at it.
    std::vector<int> sourceRows;
};

/// A sheet's rows by key, in the order they were added (sheet order).
template <class Row>
using RowDictionary = InsertionOrderedMap<int, std::shared_ptr<const Row>>;

/// The twelve sheets, each as its list of rows and its dictionary by key.
struct GameTables {
    SheetTable<BagEntity> D_bag;
    RowDictionary<BagEntity> D_bagList;
    SheetTable<ComposeEntity> D_compose;
    RowDictionary<ComposeEntity> D_composeList;
    SheetTable<ItemEntity> D_item;
    RowDictionary<ItemEntity> D_itemList;
    SheetTable<YearEntity> D_year;
    RowDictionary<YearEntity> D_yearList;
    SheetTable<OutputEntity> D_output;
    RowDictionary<OutputEntity> D_outputList;
    SheetTable<BagPriceEntity> D_bagPrice;
    RowDictionary<BagPriceEntity> D_bagPriceList;
    SheetTable<Compose2Entity> D_compose2;
    RowDictionary<Compose2Entity> D_compose2List;
    SheetTable<Compose3Entity> D_compose3;
    RowDictionary<Compose3Entity> D_compose3List;
    SheetTable<Compose1Entity> D_compose1;
    RowDictionary<Compose1Entity> D_compose1List;
    SheetTable<ItemTypeEntity> D_itemType;
    RowDictionary<ItemTypeEntity> D_itemTypeList;
    SheetTable<TaskEntity> D_task;
    RowDictionary<TaskEntity> D_taskList;
    SheetTable<FightEntity> D_fight;
    RowDictionary<FightEntity> D_fightList;
};
