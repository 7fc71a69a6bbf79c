#include "CaseNames.h"
#include "MemoryContent.h"

#include <gtest/gtest.h>

namespace {

// The counts follow the fixture's sheets, so a row added there has to be counted here too.
TEST(TableLoading, ReadsEverySheetOfTheFixture) {
    DataManager data;
    LoadInto(data);
    EXPECT_EQ(data.D_itemList.size(), 13u);
    EXPECT_EQ(data.D_bag.Sheet1.size(), 4u);
    EXPECT_EQ(data.D_bagPriceList.size(), 2u);
    EXPECT_EQ(data.D_composeList.size(), 1u);
    EXPECT_EQ(data.D_compose1List.size(), 3u);
    EXPECT_EQ(data.D_compose2List.size(), 2u);
    EXPECT_EQ(data.D_compose3List.size(), 1u);
    EXPECT_EQ(data.D_itemTypeList.size(), 7u);
    EXPECT_EQ(data.D_outputList.size(), 2u);
    EXPECT_EQ(data.D_taskList.size(), 4u);
    EXPECT_EQ(data.D_yearList.size(), 2u);
    EXPECT_EQ(data.D_fightList.size(), 1u);
}

TEST(TableLoading, KeepsSheetOrderInListAndDictionary) {
    DataManager data;
    LoadInto(data);
    std::vector<int> dictionaryOrder;
    for (const auto& [id, row] : data.D_compose1List) {
        dictionaryOrder.push_back(id);
    }
    EXPECT_EQ(dictionaryOrder, (std::vector<int>{20001, 20002, 20003}));
    EXPECT_EQ(data.D_compose1.Sheet1[2]->ID, 20003);
    // Rows are numbered as a spreadsheet shows them, with the header as row 1, so the first data
    // row is 2. Error messages use the same numbers.
    EXPECT_EQ(data.D_compose1.sourceRows, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(data.D_compose1List[20003], data.D_compose1.Sheet1[2]) << "list and dictionary share the row";
}

// Item.csv carries a byte-order mark and a designer's notes column, Task1.csv has CRLF line ends and
// Output.csv puts its columns in another order than the row record.
TEST(TableLoading, ReadsExportedSpreadsheetsAsWritten) {
    // A byte-order mark left in place would become part of the first header cell, and that column
    // would not be found by its name.
    DataManager data;
    LoadInto(data);
    EXPECT_EQ(data.D_itemList[5]->name, "游方仙人");
    // Inside a quoted cell a doubled quote stands for one quote, and commas and line breaks are
    // plain text.
    EXPECT_EQ(data.D_itemList[201]->des, "可以做成\"木板\"，也能烧火");
    EXPECT_EQ(data.D_itemList[301]->des, "酸甜,可口");
    EXPECT_EQ(data.D_itemList[10001]->des, "普通的村民\n会干活");
    EXPECT_EQ(data.D_itemList[10001]->value2, 5);
    EXPECT_EQ(data.D_taskList[103]->taskDes, "在灵田里劳作, 收获浆果");
    // reward is the last column, where a carriage return left over from CRLF would stick to the
    // number.
    EXPECT_EQ(data.D_taskList[104]->reward, 2);
    // Right values here show that cells are matched to fields by header name and not by position.
    const OutputEntity& output = *data.D_outputList[1001];
    EXPECT_EQ(output.item1, 301);
    EXPECT_EQ(output.weight2, 5);
    EXPECT_EQ(output.item3, 203);
    EXPECT_EQ(output.times, 3);
    EXPECT_EQ(data.D_yearList[2]->year, "2;10");
    // An ID list is kept in two forms, the cell's text and the parsed numbers in the same order.
    EXPECT_EQ(data.D_itemTypeList[101]->downType.text, "2|201|301|101");
    EXPECT_EQ(data.D_itemTypeList[101]->downType.ids, (std::vector<int>{2, 201, 301, 101}));
}

struct BrokenTable {
    const char* name;
    std::function<void(MemoryContent&)> breakIt;
    std::string expected; ///< The message shown when the game refuses to start.
};

void PrintTo(const BrokenTable& table, std::ostream* out) {
    *out << table.name;
}

class RefusedTables : public testing::TestWithParam<BrokenTable> {};

TEST_P(RefusedTables, NameFileRowAndColumnAndLoadNothing) {
    MemoryContent content = MemoryContent::FromFixture();
    GetParam().breakIt(content);
    DataManager data;
    const engine::Result<void> result = data.LoadTables(content);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().Message(), GetParam().expected);
    // Nothing is half loaded: not even the sheets read before the faulty one.
    EXPECT_TRUE(data.D_bagList.empty());
    EXPECT_TRUE(data.D_itemList.empty());
    EXPECT_TRUE(data.D_fightList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Problems, RefusedTables,
    testing::Values(
        BrokenTable{"DuplicateKey", [](MemoryContent& c) { c.AppendRow("Task1", "102,重复的任务,3"); },
                    "Task1.csv:6:ID: duplicate key 102 (first used on row 3)"},
        BrokenTable{"TextForInteger",
                    [](MemoryContent& c) { c.Replace("Bag", "104,2,203,石头,2,1", "104,2,203,石头,两,1"); },
                    "Bag.csv:5:weight: \"两\" is not an integer (a whole number in the 32-bit range)"},
        BrokenTable{"EmptyInteger", [](MemoryContent& c) { c.Replace("Fight", "60001,301,203,0,", "60001,301,,0,"); },
                    "Fight.csv:2:dropID2: empty cell where an integer belongs"},
        BrokenTable{"IntegerTooLarge", [](MemoryContent& c) { c.Replace("Year", "1,1;3,60,", "1,1;3,9999999999,"); },
                    "Year.csv:2:time: \"9999999999\" is not an integer (a whole number in the 32-bit range)"},
        BrokenTable{"YearRange", [](MemoryContent& c) { c.Replace("Year", "2;10", "2-10"); },
                    "Year.csv:3:year: year range \"2-10\" is not two integers separated by ; (like 1;10)"},
        BrokenTable{"IdListEmptyPiece", [](MemoryContent& c) { c.Replace("Compose1", "201|201", "201||201"); },
                    "Compose1.csv:2:compose_data: ID list \"201||201\" has an empty or non-numeric piece "
                    "(write IDs separated by |, or 0 for none)"},
        BrokenTable{"IdListWord", [](MemoryContent& c) { c.Replace("ItemType", "301,301", "301,浆果"); },
                    "ItemType.csv:5:downType: ID list \"浆果\" has an empty or non-numeric piece "
                    "(write IDs separated by |, or 0 for none)"},
        BrokenTable{"MissingColumn", [](MemoryContent& c) { c.Replace("Item", ",value2,", ",health,"); },
                    "Item.csv:1:value2: missing column"},
        BrokenTable{"UnreadableFile", [](MemoryContent& c) { c.RemoveSheet("Compose3"); },
                    "Compose3.csv:0:: cannot read the file (missing or unreadable)"},
        BrokenTable{"BrokenQuote", [](MemoryContent& c) { c.AppendRow("Task1", "105,\"未闭合,1"); },
                    "Task1.csv:6:: not valid CSV (error parsing data while strict checking enabled); "
                    "look for a stray or unclosed quote"},
        BrokenTable{"SeveralProblems",
                    [](MemoryContent& c) {
                        c.Replace("Bag", "104,2,203,石头,2,1", "104,2,203,石头,2,x");
                        c.AppendRow("Task1", "101,重复,1");
                    },
                    "Bag.csv:5:stage: \"x\" is not an integer (a whole number in the 32-bit range) "
                    "(and 1 more; --check-content lists them all)"}),
    testing_cases::ByLabel());

TEST(TableLoading, SkipsRowsLeftBlankBySpreadsheets) {
    MemoryContent content = MemoryContent::FromFixture();
    // Bag has six columns and this row is six empty cells. One empty integer cell in a filled row
    // is an error, but a row with nothing in it is dropped.
    content.AppendRow("Bag", ",,,,,");
    DataManager data;
    LoadInto(data, content);
    EXPECT_EQ(data.D_bag.Sheet1.size(), 4u);
}

} // namespace
