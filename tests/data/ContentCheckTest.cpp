#include "CaseNames.h"
#include "MemoryContent.h"

#include "data/ContentCheck.h"
#include "data/ContentReach.h"
#include "data/TableLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Turning problems into text lets one comparison cover file, row, column and wording, and makes a
// failed test readable. The order is kept, so it is compared too.
std::vector<std::string> Lines(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> lines;
    for (const ContentProblem& problem : problems) {
        lines.push_back(problem.ToString());
    }
    return lines;
}

// The baseline for all cases below: a problem already in the fixture would turn up in their lists
// as well.
TEST(ContentCheck, FindsNothingWrongWithTheFixture) {
    EXPECT_EQ(Lines(CheckContent(MemoryContent::FromFixture())), std::vector<std::string>{});
}

// One way of damaging the fixture. The name becomes part of the test's name, so it must be unique
// and hold only characters that GoogleTest accepts there, with no spaces.
struct BrokenContent {
    const char* name;
    std::function<void(MemoryContent&)> breakIt;
    std::vector<std::string> expected;
};

void PrintTo(const BrokenContent& content, std::ostream* out) {
    *out << content.name;
}

class ContentProblems : public testing::TestWithParam<BrokenContent> {};

TEST_P(ContentProblems, AreEachReportedOnceWithFileRowAndColumn) {
    // Loaded anew for each case, so the edits of one cannot reach another.
    MemoryContent content = MemoryContent::FromFixture();
    GetParam().breakIt(content);
    // Comparing whole lists also catches a problem reported twice, or a second one that merely
    // follows from the first.
    EXPECT_EQ(Lines(CheckContent(content)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ContentProblems,
    testing::Values(
        BrokenContent{"DuplicateKey",
                      [](MemoryContent& c) { c.AppendRow("Bag", "102,2,203,石头,1,0"); },
                      {"Bag.csv:6:ID: duplicate key 102 (first used on row 3)"}},
        BrokenContent{"YearThatStallsOrEndsAtOnce",
                      [](MemoryContent& c) { c.Replace("Year", "1,1;3,60,20,", "1,1;3,0,-1,"); },
                      {"Year.csv:2:time: 0 is outside 1..86400", "Year.csv:2:card: -1 is outside 0..1000000"}},
        BrokenContent{
            "PackThatFloodsTheTable",
            [](MemoryContent& c) { c.Replace("BagPrice", "102,资源卡包,bag2,5,2,3", "102,资源卡包,bag2,-5,2,100000"); },
            {"BagPrice.csv:3:price: -5 is outside 0..1000000", "BagPrice.csv:3:times: 100000 is outside 1..100"}},
        BrokenContent{"NumbersThatWrapWhenAdded",
                      [](MemoryContent& c) {
                          c.Replace("Output", "1001,1,5,1", "1001,2000000,5,1");
                          c.Replace("Task1", "101,购买一个卡包,1", "101,购买一个卡包,-1");
                          c.Replace("Year", "1,1;3,60,20,1,", "1,1;3,60,20,2147483647,");
                      },
                      {"Output.csv:2:weight1: 2000000 is outside 0..1000000",
                       "Task1.csv:2:reward: -1 is outside 0..1000000",
                       "Year.csv:2:satiety: 2147483647 is outside 0..1000000"}},
        BrokenContent{"TextInAnotherEncoding",
                      // 木材 in GBK, as a spreadsheet saves it on a Chinese Windows.
                      [](MemoryContent& c) { c.Replace("Item", "201,201,木材,", "201,201,\xc4\xbe\xb2\xc4,"); },
                      {"Item.csv:3:name: not UTF-8 text (save the sheet as UTF-8)"}},
        BrokenContent{"SheetLargerThanTheLimit",
                      [](MemoryContent& c) { c.Sheet("Compose") += std::string(kMaxTableBytes, '\n'); },
                      {"Compose.csv:0:: larger than 4194304 bytes"}},
        BrokenContent{"MalformedCells",
                      [](MemoryContent& c) {
                          c.Replace("Year", "2;10", "2;");
                          c.Replace("Compose2", "201|201", "201|木材");
                          c.Replace("Compose3", "1,1,0,0,1,1,5,", "1,1,0,0,一,1,5,");
                      },
                      {"Year.csv:3:year: year range \"2;\" is not two integers separated by ; (like 1;10)",
                       "Compose3.csv:2:attribute: \"一\" is not an integer (a whole number in the 32-bit range)",
                       "Compose2.csv:2:needIDS: ID list \"201|木材\" has an empty or non-numeric piece (write IDs "
                       "separated by |, or 0 for none)"}},
        BrokenContent{
            "MissingColumnAndFile",
            [](MemoryContent& c) {
                c.Replace("Bag", "stage", "阶段");
                c.RemoveSheet("Task1");
            },
            // Rows of a sheet that cannot be read are not looked up, so the task hook of Item 201
            // does not add a second problem.
            {"Bag.csv:1:stage: missing column", "Task1.csv:0:: cannot read the file (missing or unreadable)"}},
        BrokenContent{"MissingProductsAndIngredients",
                      [](MemoryContent& c) {
                          c.Replace("Compose1", "20001,1,0,1,10,203,201|201,1", "20001,1,0,1,10,999,201|998,1");
                          c.Replace("Compose2", "3001,1,0,1,10,20201,", "3001,1,0,1,10,997,");
                          c.Replace("Compose3", ",301,1", ",996,1");
                      },
                      {"Compose1.csv:2:compose_getID: product 999 has no row in Item.csv",
                       "Compose1.csv:2:compose_data: ingredient 998 has no row in Item.csv",
                       "Compose2.csv:2:specialway_getID: product 997 has no row in Item.csv",
                       "Compose3.csv:2:compose_data: ingredient 996 has no row in Item.csv"}},
        BrokenContent{"TopCardWrittenWithALeadingZero",
                      [](MemoryContent& c) { c.Replace("Compose2", "20201,203,", "20201,0203,"); },
                      {"Compose2.csv:2:needspecial: \"0203\" never matches: it is compared as text with the top "
                       "card's ID in decimal (like 203)"}},
        BrokenContent{"MissingTopCard",
                      [](MemoryContent& c) { c.Replace("Compose2", "20201,203,", "20201,204,"); },
                      {"Compose2.csv:2:needspecial: top card 204 has no row in Item.csv"}},
        BrokenContent{"ProducerAndLootItems",
                      [](MemoryContent& c) {
                          c.Replace("Output", "1002,1,0,0,0,0,0,203,", "1002,1,0,0,0,0,0,0,");
                          c.Replace("Output", "1001,1,5,1,0,0,0,301,0,203,", "1001,1,5,1,0,0,0,301,0,995,");
                          c.Replace("Fight", "60001,301,203,0,100,50,0", "60001,301,994,0,100,50,0");
                      },
                      {"Output.csv:2:item3: product 995 has no row in Item.csv",
                       "Output.csv:3:item1: no product in any slot",
                       "Fight.csv:2:dropID2: drop 994 has no row in Item.csv"}},
        BrokenContent{"LootChanceAboveHundred",
                      [](MemoryContent& c) { c.Replace("Fight", ",100,50,0", ",150,50,0"); },
                      {"Fight.csv:2:probability1: chance 150 is not a percentage (0 to 100)"}},
        BrokenContent{"PackCardAndVisitor",
                      [](MemoryContent& c) {
                          c.Replace("Bag", "104,2,203,", "104,2,993,");
                          c.Replace("Year", ",5,4,201", ",5,4,992");
                      },
                      {"Bag.csv:5:itemID: card 993 has no row in Item.csv",
                       "Year.csv:3:godID: visitor card 992 has no row in Item.csv"}},
        BrokenContent{"EmptyYearRange",
                      [](MemoryContent& c) { c.Replace("Year", "2;10", "10;2"); },
                      {"Year.csv:3:year: year range \"10;2\" holds no year (the first bound is the larger)"}},
        BrokenContent{"YearGapWithoutDefaultVisitor",
                      [](MemoryContent& c) {
                          c.Replace("Year", "2;10", "5;10");
                          c.Replace("Item", "5,201,游方仙人,云游四方的仙人,xianren,1,0,0,默认来访者\n", "");
                      },
                      {"Year.csv:1:year: year 4 lies in no range, so it brings the default visitor card 5, which has "
                       "no row in Item.csv"}},
        BrokenContent{"TaskHookWithoutTask",
                      [](MemoryContent& c) { c.Replace("Task1", "104,获得木材,2\r\n", ""); },
                      {"Item.csv:3:ID: warning: task 104 has no row in Task1.csv (making this card completes it)"}},
        BrokenContent{"LimitCardsMissing",
                      [](MemoryContent& c) { c.Replace("Item", "20202,11,洞府,卡牌上限+10,dongfu,1,0,0,\n", ""); },
                      {"Item.csv:1:ID: warning: no row 20202 (raises the card limit by 10)"}},
        BrokenContent{"TasksThatNothingCompletes",
                      [](MemoryContent& c) {
                          c.Replace("Task1", "ID,taskDes,reward", "ID,taskDes,reward,completeItem");
                          c.AppendRow("Task1", "120,造一间茅屋,5,");
                          c.AppendRow("Task1", "121,找到仙草,5,991");
                          // The cave dwelling can only come from a pack, which makes no card on the table.
                          c.AppendRow("Task1", "122,得到一间洞府,5,20202");
                          c.AppendRow("Task1", "123,收获浆果,5,301");
                      },
                      {"Task1.csv:6:completeItem: nothing completes task 120: name the item whose making completes it",
                       "Task1.csv:7:completeItem: item 991 has no row in Item.csv",
                       "Task1.csv:8:completeItem: item 20202 is made by no recipe, producer, loot or visitor (cards "
                       "dealt from packs do not count), so task 122 never completes"}},
        BrokenContent{"CardTypeWithoutStackingRule",
                      [](MemoryContent& c) { c.Replace("Item", "203,2,", "203,77,"); },
                      {"Item.csv:4:type: card type 77 has no row in ItemType.csv"}},
        BrokenContent{"EnemyWithoutLoot",
                      [](MemoryContent& c) { c.AppendRow("Item", "60002,601,山猫,,shanmao,1,1,2,"); },
                      {"Item.csv:15:ID: enemy 60002 has no row in Fight.csv (every enemy kind needs its loot row)"}},
        BrokenContent{"InstantRecipeThatKeepsItsCards",
                      [](MemoryContent& c) {
                          c.Replace("Compose2", "3002,1,1,1,0,301,1004,0,1,0", "3002,1,1,1,0,301,1004,0,0,0");
                      },
                      {"Compose2.csv:3:needisDestory: a recipe of time 0 must consume its cards (needisDestory 1), "
                       "or it crafts again at once, without end"}},
        BrokenContent{"MorePacksThanSpots",
                      [](MemoryContent& c) {
                          for (int id = 103; id <= 108; ++id) {
                              c.AppendRow("BagPrice", std::to_string(id) + ",卡包,bag,1,2,3");
                          }
                      },
                      {"BagPrice.csv:9:ID: the board has seven pack spots, one per shop entry; this row and those "
                       "after it have none"}},
        BrokenContent{"RecipeIdInBothSheets",
                      [](MemoryContent& c) { c.AppendRow("Compose2", "20003,1,1,1,5,301,203,0,1,0"); },
                      {"Compose2.csv:4:ID: recipe ID 20003 is also used in Compose1.csv (row 4); the two sheets share "
                       "one recipe ID space"}},
        BrokenContent{
            "FixedRowsMissing",
            [](MemoryContent& c) {
                c.Replace("Item", "1004,10,行商,带来货物的商人,xingshang,1,0,0,\n", "");
                c.Replace("Bag", "102,1,201,木材,1,0\n", "");
                c.Replace("Output", "1002,", "1003,");
                c.Replace("Compose2", "3001,", "3003,");
                c.Replace("Compose1", "20001,", "20004,");
                c.Replace("BagPrice", "101,", "103,");
                // With its task in the chain a missing row stalls it; without, it only does nothing.
                c.AppendRow("Task1", "105,开采矿脉,2");
            },
            {"Compose2.csv:3:needspecial: top card 1004 has no row in Item.csv",
             "Item.csv:1:ID: no row 1004 (the trader card of the year start)",
             "Output.csv:1:ID: no row 1002 (working it completes task 105)",
             "Compose2.csv:1:ID: warning: no row 3001 (matching it completes task 109)",
             "BagPrice.csv:1:ID: no row 101 (the first pack; placing and opening it complete tasks 101 and 102)",
             "Bag.csv:1:ID: no row 102 (the first pack of a new run deals rows 101, 102 and 103)",
             "Compose1.csv:1:ID: warning: no recipe 20001 in Compose1.csv or Compose2.csv (pinning it completes "
             "task 106)"}}),
    testing_cases::ByLabel());

TEST(ContentCheckCommand, PrintsOneLinePerProblemAndFails) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "xianxia_content_check";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(std::filesystem::path(XIANXIA_TEST_FIXTURES) / "tables_reach", dir / "tables");

    std::ostringstream clean;
    EXPECT_EQ(RunContentCheck(dir, clean), 0);
    EXPECT_EQ(clean.str(), "");

    std::ofstream(dir / "tables" / "Task1.csv", std::ios::trunc) << "ID,taskDes,reward\n101,购买一个卡包,1\n";
    std::ostringstream warned;
    EXPECT_EQ(RunContentCheck(dir, warned), 0) << "warnings are listed but do not fail the check";
    EXPECT_NE(warned.str().find("Item.csv:3:ID: warning: task 104 has no row"), std::string::npos) << warned.str();

    std::ofstream(dir / "tables" / "Fight.csv", std::ios::app) << "60001,301,0,0,50,0,0\n";
    std::filesystem::remove(dir / "tables" / "Compose.csv");
    std::ostringstream broken;
    EXPECT_EQ(RunContentCheck(dir, broken), 1);
    EXPECT_EQ(broken.str(),
              "Compose.csv:0:: cannot read the file (missing or unreadable)\n"
              "Fight.csv:3:ID: duplicate key 60001 (first used on row 2)\n"
              "Item.csv:3:ID: warning: task 104 has no row in Task1.csv (making this card completes it)\n");
    std::filesystem::remove_all(dir);
}

/// A small world in which every card can be had and every task completed.
MemoryContent ReachableWorld() {
    return MemoryContent::FromFixture("tables_reach");
}

std::vector<std::string> ReachLines(const MemoryContent& content) {
    const LoadedTables loaded = LoadGameTables(content);
    EXPECT_EQ(Lines(loaded.problems), std::vector<std::string>{});
    return Lines(CheckReachability(loaded.tables));
}

TEST(ContentReach, FindsEverythingReachableInTheFixture) {
    EXPECT_EQ(ReachLines(ReachableWorld()), std::vector<std::string>{});
}

class ReachProblems : public testing::TestWithParam<BrokenContent> {};

TEST_P(ReachProblems, NameTheRowThatCanNeverBeHad) {
    MemoryContent content = ReachableWorld();
    GetParam().breakIt(content);
    EXPECT_EQ(ReachLines(content), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ReachProblems,
    testing::Values(
        // The mine is dealt by no pack any more, and the wolf came only from the mine.
        BrokenContent{
            "CardNothingDealsOrMakes",
            [](MemoryContent& c) { c.Replace("Bag", "106,2,1002,矿脉,1,2\n", ""); },
            {"Item.csv:7:ID: card 1002 矿脉 is never had: no pack deals it, and no recipe, producer or loot makes it "
             "from what the packs deal",
             "Item.csv:14:ID: card 60001 野狼 is never had: no pack deals it, and no recipe, producer or loot makes "
             "it from what the packs deal"}},
        // Without its visitor, wood is made only from a jade that nothing gives, so the task that asks for
        // made wood never completes.
        BrokenContent{
            "IngredientAndTaskOutOfReach",
            [](MemoryContent& c) {
                c.Replace("Year", ",4,201", ",0,201");
                c.Replace("Compose1", "5,201,203,0", "5,201,205,0");
                c.AppendRow("Item", "205,2,古玉,无处可寻,guyu,1,1,0,");
            },
            {"Item.csv:15:ID: card 205 古玉 is never had: no pack deals it, and no recipe, producer or loot makes it "
             "from what the packs deal",
             "Compose1.csv:4:compose_data: ingredient 205 古玉 is never had, so the recipe never starts",
             "Task1.csv:5:ID: task 104 never completes: 201 木材 is made only by recipes, producers or enemies that "
             "are never had"}},
        BrokenContent{
            "ProducerOfATaskNeverWorks",
            [](MemoryContent& c) { c.Replace("Bag", "105,2,1001,灵田,1,1\n", ""); },
            {"Item.csv:6:ID: card 1001 灵田 is never had: no pack deals it, and no recipe, producer or loot makes it "
             "from what the packs deal",
             "Task1.csv:4:ID: task 103 never completes: producer 1001 灵田 never works"}},
        // Without a counting human the packs still deal, but nothing that needs a worker starts; the field
        // produces on its own.
        BrokenContent{
            "NoWorker",
            [](MemoryContent& c) {
                c.Replace("Bag", "101,1,10001,", "101,1,10100,");
                c.Replace("Bag", "107,2,10101,", "107,2,10100,");
            },
            {"Item.csv:9:ID: card 10001 村民 is never had: no pack deals it, and no recipe, producer or loot makes "
             "it from what the packs deal",
             "Item.csv:11:ID: card 10101 修士 is never had: no pack deals it, and no recipe, producer or loot makes "
             "it from what the packs deal",
             "Item.csv:12:ID: card 20201 茅屋 is never had: no pack deals it, and no recipe, producer or loot makes "
             "it from what the packs deal",
             "Item.csv:14:ID: card 60001 野狼 is never had: no pack deals it, and no recipe, producer or loot makes "
             "it from what the packs deal",
             "Compose1.csv:2:compose_human: no human who counts as a worker is ever had, so the recipe never starts",
             "Compose1.csv:3:compose_human: no human who counts as a worker is ever had, so the recipe never starts",
             "Compose2.csv:2:needhuman: no human who counts as a worker is ever had, so the recipe never starts"}},
        BrokenContent{
            "CardNothingUses",
            [](MemoryContent& c) {
                c.AppendRow("Item", "205,2,古玉,只能卖掉,guyu,1,3,0,");
                c.AppendRow("Bag", "110,2,205,古玉,1,1");
            },
            {"Item.csv:15:ID: warning: card 205 古玉 is used by nothing: no recipe, producer, task or rule; it can "
             "only be sold"}}),
    testing_cases::ByLabel());

} // namespace
