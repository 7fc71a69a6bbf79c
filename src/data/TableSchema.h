#pragma once

#include "data/TableRows.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

/// How a cell is read. ID lists are read into their IDs; ranges are kept as text. Both are checked at
/// load time, so that a malformed one is reported where it was written.
enum class CellFormat { Integer, Text, IdList, YearRange };

/// Marks a column that a sheet may leave out; its missing or empty integer cells read as 0.
struct OptionalColumn {};
// Passed as a tag to select the `Column` constructor that sets `optional`.
inline constexpr OptionalColumn kOptionalColumn{};

template <class Row>
struct Column {
    std::string_view name;
    // A pointer to member names a field without a row; `row.*pointer` reaches it in whichever row
    // is being filled.
    std::variant<int Row::*, std::string Row::*, IdList Row::*> field;
    CellFormat format = CellFormat::Integer;
    bool optional = false;

    constexpr Column(std::string_view columnName, int Row::*intField) : name(columnName), field(intField) {}
    constexpr Column(std::string_view columnName, int Row::*intField, OptionalColumn)
        : name(columnName), field(intField), optional(true) {}
    constexpr Column(std::string_view columnName, std::string Row::*textField, CellFormat textFormat = CellFormat::Text)
        : name(columnName), field(textField), format(textFormat) {}
    constexpr Column(std::string_view columnName, IdList Row::*listField, CellFormat listFormat = CellFormat::IdList)
        : name(columnName), field(listField), format(listFormat) {}
};

/// A sheet's file name and its columns; the first column is the key.
template <class Row, std::size_t N>
struct SheetSchema {
    // The name without its extension: "Item" is read from "Item.csv". The view owns nothing, so it
    // must refer to text that lasts, such as the literals below.
    std::string_view sheet;
    std::array<Column<Row>, N> columns;

    std::string FileName() const { return std::string(sheet) + ".csv"; }
    int Row::*KeyField() const { return std::get<int Row::*>(columns[0].field); }
};

// Takes the column count from the arguments, so it is not written out: the two columns of
// `ItemType` give `SheetSchema<ItemTypeEntity, 2>`.
template <class Row, class... Columns>
constexpr auto MakeSchema(std::string_view sheet, Columns... columns) {
    return SheetSchema<Row, sizeof...(Columns)>{sheet, {Column<Row>(columns)...}};
}

// Has no body, so asking for the schema of a row type without a specialization fails to compile.
template <class Row>
struct SheetOf;

// The column name is the field name, spelled once; `R` is the row type of the sheet being declared.
#define XIANXIA_COLUMN(field, ...) Column<R>(#field, &R::field __VA_OPT__(, ) __VA_ARGS__)

template <>
struct SheetOf<ItemEntity> {
    using R = ItemEntity;
    static constexpr auto schema =
        MakeSchema<R>("Item", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(name), XIANXIA_COLUMN(des),
                      XIANXIA_COLUMN(res), XIANXIA_COLUMN(quality), XIANXIA_COLUMN(value1), XIANXIA_COLUMN(value2));
};

// The key is `type` here, as the row has no `ID`.
template <>
struct SheetOf<ItemTypeEntity> {
    using R = ItemTypeEntity;
    static constexpr auto schema =
        MakeSchema<R>("ItemType", XIANXIA_COLUMN(type), XIANXIA_COLUMN(downType, CellFormat::IdList));
};

template <>
struct SheetOf<Compose1Entity> {
    using R = Compose1Entity;
    static constexpr auto schema =
        MakeSchema<R>("Compose1", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(unlock),
                      XIANXIA_COLUMN(show), XIANXIA_COLUMN(time), XIANXIA_COLUMN(compose_getID),
                      XIANXIA_COLUMN(compose_data, CellFormat::IdList), XIANXIA_COLUMN(compose_human));
};

template <>
struct SheetOf<Compose2Entity> {
    using R = Compose2Entity;
    static constexpr auto schema = MakeSchema<R>(
        "Compose2", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(unlock), XIANXIA_COLUMN(show),
        XIANXIA_COLUMN(time), XIANXIA_COLUMN(specialway_getID), XIANXIA_COLUMN(needspecial),
        XIANXIA_COLUMN(needIDS, CellFormat::IdList), XIANXIA_COLUMN(needisDestory), XIANXIA_COLUMN(needhuman));
};

template <>
struct SheetOf<Compose3Entity> {
    using R = Compose3Entity;
    static constexpr auto schema =
        MakeSchema<R>("Compose3", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(unlock),
                      XIANXIA_COLUMN(show), XIANXIA_COLUMN(attribute), XIANXIA_COLUMN(num), XIANXIA_COLUMN(time),
                      XIANXIA_COLUMN(compose_data, CellFormat::IdList), XIANXIA_COLUMN(compose_human));
};

template <>
struct SheetOf<OutputEntity> {
    using R = OutputEntity;
    static constexpr auto schema =
        MakeSchema<R>("Output", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(time), XIANXIA_COLUMN(times), XIANXIA_COLUMN(item1),
                      XIANXIA_COLUMN(item2), XIANXIA_COLUMN(item3), XIANXIA_COLUMN(item4), XIANXIA_COLUMN(item5),
                      XIANXIA_COLUMN(item6), XIANXIA_COLUMN(weight1), XIANXIA_COLUMN(weight2), XIANXIA_COLUMN(weight3),
                      XIANXIA_COLUMN(weight4), XIANXIA_COLUMN(weight5), XIANXIA_COLUMN(weight6));
};

template <>
struct SheetOf<FightEntity> {
    using R = FightEntity;
    static constexpr auto schema = MakeSchema<R>(
        "Fight", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(dropID1), XIANXIA_COLUMN(dropID2), XIANXIA_COLUMN(dropID3),
        XIANXIA_COLUMN(probability1), XIANXIA_COLUMN(probability2), XIANXIA_COLUMN(probability3));
};

template <>
struct SheetOf<BagPriceEntity> {
    using R = BagPriceEntity;
    static constexpr auto schema =
        MakeSchema<R>("BagPrice", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(name), XIANXIA_COLUMN(res), XIANXIA_COLUMN(price),
                      XIANXIA_COLUMN(type), XIANXIA_COLUMN(times));
};

template <>
struct SheetOf<BagEntity> {
    using R = BagEntity;
    static constexpr auto schema =
        MakeSchema<R>("Bag", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(itemID), XIANXIA_COLUMN(itemName),
                      XIANXIA_COLUMN(weight), XIANXIA_COLUMN(stage));
};

template <>
struct SheetOf<TaskEntity> {
    using R = TaskEntity;
    static constexpr auto schema = MakeSchema<R>("Task1", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(taskDes),
                                                 XIANXIA_COLUMN(reward), XIANXIA_COLUMN(completeItem, kOptionalColumn));
};

template <>
struct SheetOf<YearEntity> {
    using R = YearEntity;
    static constexpr auto schema =
        MakeSchema<R>("Year", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(year, CellFormat::YearRange), XIANXIA_COLUMN(time),
                      XIANXIA_COLUMN(card), XIANXIA_COLUMN(satiety), XIANXIA_COLUMN(tradingRowTimes),
                      XIANXIA_COLUMN(godTimes), XIANXIA_COLUMN(godID));
};

template <>
struct SheetOf<ComposeEntity> {
    using R = ComposeEntity;
    static constexpr auto schema = MakeSchema<R>(
        "Compose", XIANXIA_COLUMN(ID), XIANXIA_COLUMN(type), XIANXIA_COLUMN(itemName), XIANXIA_COLUMN(time),
        XIANXIA_COLUMN(material1), XIANXIA_COLUMN(value1), XIANXIA_COLUMN(material2), XIANXIA_COLUMN(value2),
        XIANXIA_COLUMN(material3), XIANXIA_COLUMN(value3), XIANXIA_COLUMN(material4), XIANXIA_COLUMN(value4),
        XIANXIA_COLUMN(material5), XIANXIA_COLUMN(value5));
};

#undef XIANXIA_COLUMN
