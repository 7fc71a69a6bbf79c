#include "data/ContentCheck.h"

#include "data/ContentRanges.h"
#include "data/ContentReach.h"
#include "data/GameIds.h"
#include "data/TableLoader.h"
#include "data/TableSchema.h"
#include "data/TextLists.h"
#include "platform/Resources.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>

namespace {

/// The number of board spots where bought packs are placed, one per shop entry.
constexpr std::size_t kShopSpots = 7;

// The place a problem is reported at. The sheet is given without ".csv", which Report adds, and is
// only a view, so it must point at text that outlives this object, such as a literal or a schema
// name.
struct Where {
    std::string_view sheet;
    int row = 0;
    std::string column;
};

class ContentChecker {
public:
    ContentChecker(const GameTables& tables, const std::set<std::string>& unreadable,
                   std::vector<ContentProblem>& problems)
        : t(tables), _unreadable(unreadable), _problems(problems) {}

    void Run() {
        CheckItems();
        CheckRecipes();
        CheckProducersAndLoot();
        CheckPacks();
        CheckTasks();
        CheckYears();
        CheckYearGaps();
        CheckFixedRows();
        const std::vector<ContentProblem> ranges = CheckValueRanges(t);
        _problems.insert(_problems.end(), ranges.begin(), ranges.end());
    }

private:
    void CheckItems() {
        ForEachRow(t.D_item, [&](const ItemEntity& item, int row) {
            RequireRow(t.D_itemTypeList, item.type, {"Item", row, "type"}, "card type");
            if (item.type == kTypeEnemy) {
                RequireRow(t.D_fightList, item.ID, {"Item", row, "ID"}, "enemy",
                           " (every enemy kind needs its loot row)");
            }
            if (const int task = TaskOfCreatedItem(item.ID)) {
                // Completing a task that does not exist changes nothing.
                RequireRow(t.D_taskList, task, {"Item", row, "ID"}, "task", " (making this card completes it)",
                           Severity::Warning);
            }
        });
    }

    void CheckRecipes() {
        ForEachRow(t.D_compose1, [&](const Compose1Entity& recipe, int row) {
            RequireRow(t.D_itemList, recipe.compose_getID, {"Compose1", row, "compose_getID"}, "product");
            RequireItems(recipe.compose_data, {"Compose1", row, "compose_data"}, "ingredient");
        });
        ForEachRow(t.D_compose2, [&](const Compose2Entity& recipe, int row) {
            RequireRow(t.D_itemList, recipe.specialway_getID, {"Compose2", row, "specialway_getID"}, "product");
            CheckTopCard(recipe.needspecial, {"Compose2", row, "needspecial"});
            RequireItems(recipe.needIDS, {"Compose2", row, "needIDS"}, "needed card");
            if (recipe.time == 0 && recipe.needisDestory != 1) {
                Report({"Compose2", row, "needisDestory"}, "a recipe of time 0 must consume its cards (needisDestory "
                                                           "1), or it crafts again at once, without end");
            }
            if (const auto index = IndexOf(t.D_compose1, recipe.ID)) {
                Report({"Compose2", row, "ID"}, "recipe ID " + std::to_string(recipe.ID) +
                                                    " is also used in Compose1.csv (row " +
                                                    std::to_string(t.D_compose1.sourceRows[*index]) +
                                                    "); the two sheets share one recipe ID space");
            }
        });
        ForEachRow(t.D_compose3, [&](const Compose3Entity& recipe, int row) {
            RequireItems(recipe.compose_data, {"Compose3", row, "compose_data"}, "ingredient");
        });
    }

    void CheckTopCard(const std::string& needspecial, const Where& where) {
        const std::optional<int> top = ParseInt(needspecial);
        if (top && std::to_string(*top) == needspecial) {
            RequireRow(t.D_itemList, *top, where, "top card");
        } else {
            Report(where, "\"" + needspecial +
                              "\" never matches: it is compared as text with the top card's ID in decimal (like 203)");
        }
    }

    void CheckProducersAndLoot() {
        ForEachRow(t.D_output, [&](const OutputEntity& producer, int row) {
            const auto slots = OutputSlots(producer);
            bool anyProduct = false;
            for (std::size_t n = 0; n < slots.size(); ++n) {
                if (slots[n].item != 0) {
                    anyProduct = true;
                    // Slots count from 0 but the columns from 1, so slots[0] is reported under
                    // "item1".
                    RequireRow(t.D_itemList, slots[n].item, {"Output", row, "item" + std::to_string(n + 1)}, "product");
                }
            }
            if (!anyProduct) {
                Report({"Output", row, "item1"}, "no product in any slot");
            }
        });
        ForEachRow(t.D_fight, [&](const FightEntity& enemy, int row) {
            const auto slots = FightSlots(enemy);
            for (std::size_t n = 0; n < slots.size(); ++n) {
                const std::string slot = std::to_string(n + 1);
                // The range test and the drop test are separate: a share of 150 is reported here
                // and still has its item looked up below, while a negative share is only reported
                // here.
                if (slots[n].share < 0 || slots[n].share > 100) {
                    Report({"Fight", row, "probability" + slot},
                           "chance " + std::to_string(slots[n].share) + " is not a percentage (0 to 100)");
                }
                // A slot that can never drop may leave its ID at 0.
                if (slots[n].share > 0) {
                    RequireRow(t.D_itemList, slots[n].item, {"Fight", row, "dropID" + slot}, "drop");
                }
            }
        });
    }

    void CheckPacks() {
        // With eight entries, index 7 is the eighth one, the first without a spot. The size test
        // is what makes that index valid, and a single report covers all the surplus rows.
        if (t.D_bagPrice.Sheet1.size() > kShopSpots) {
            Report({"BagPrice", t.D_bagPrice.sourceRows[kShopSpots], "ID"},
                   "the board has seven pack spots, one per shop entry; this row and those after it have none");
        }
        ForEachRow(t.D_bag, [&](const BagEntity& entry, int row) {
            RequireRow(t.D_itemList, entry.itemID, {"Bag", row, "itemID"}, "card");
        });
    }

    void CheckTasks() {
        if (!Readable("Item")) {
            return;
        }
        const std::set<int> madeOnTable = ItemsMadeOnTable();
        ForEachRow(t.D_task, [&](const TaskEntity& task, int row) {
            const Where where{"Task1", row, "completeItem"};
            if (task.completeItem == 0) {
                if (!HasFixedTaskEvent(task.ID)) {
                    Report(where, "nothing completes task " + std::to_string(task.ID) +
                                      ": name the item whose making completes it");
                }
            } else if (!t.D_itemList.Contains(task.completeItem)) {
                RequireRow(t.D_itemList, task.completeItem, where, "item");
            } else if (!madeOnTable.contains(task.completeItem)) {
                Report(where, "item " + std::to_string(task.completeItem) +
                                  " is made by no recipe, producer, loot or visitor (cards dealt from packs do not "
                                  "count), so task " +
                                  std::to_string(task.ID) + " never completes");
            }
        });
    }

    /// Every Item ID that the table's rules make as a new card: recipe products, producer outputs,
    /// enemy loot, the trader and year visitors.
    std::set<int> ItemsMadeOnTable() const {
        // The trader comes from no sheet read below, so it is put in by hand.
        std::set<int> made{kItemTrader};
        for (const auto& recipe : t.D_compose1.Sheet1) {
            made.insert(recipe->compose_getID);
        }
        for (const auto& recipe : t.D_compose2.Sheet1) {
            made.insert(recipe->specialway_getID);
        }
        for (const auto& producer : t.D_output.Sheet1) {
            for (const auto& slot : OutputSlots(*producer)) {
                // Empty slots put 0 into the set. That does no harm, because CheckTasks deals with
                // a completeItem of 0 before it looks in here.
                made.insert(slot.item);
            }
        }
        for (const auto& enemy : t.D_fight.Sheet1) {
            for (const auto& slot : FightSlots(*enemy)) {
                // The same condition as in CheckProducersAndLoot: an item with share 0 never
                // drops, so it cannot complete a task.
                if (slot.share > 0) {
                    made.insert(slot.item);
                }
            }
        }
        for (const auto& year : t.D_year.Sheet1) {
            if (year->godTimes != 0) {
                made.insert(year->godID);
            }
        }
        return made;
    }

    void CheckYears() {
        ForEachRow(t.D_year, [&](const YearEntity& year, int row) {
            if (const std::optional<YearRange> range = ParseYearRange(year.year); range && range->first > range->last) {
                Report({"Year", row, "year"},
                       "year range \"" + year.year + "\" holds no year (the first bound is the larger)");
            }
            if (year.godTimes != 0) {
                RequireRow(t.D_itemList, year.godID, {"Year", row, "godID"}, "visitor card");
            }
        });
    }

    /// A year that no range covers gets the default settings, whose visitor card must then exist. Years
    /// beyond the last range are not looked at: the sheet's last range is the end of the designed game.
    void CheckYearGaps() {
        if (!Readable("Year") || !Readable("Item") || t.D_itemList.Contains(kItemDefaultVisitor)) {
            return;
        }
        std::vector<YearRange> ranges;
        for (const auto& row : t.D_year.Sheet1) {
            if (const std::optional<YearRange> range = ParseYearRange(row->year);
                range && range->first <= range->last) {
                ranges.push_back(*range);
            }
        }
        std::sort(ranges.begin(), ranges.end(),
                  [](const YearRange& a, const YearRange& b) { return a.first < b.first; });
        int coveredTo = 0;
        for (const YearRange& range : ranges) {
            if (range.first > coveredTo + 1) {
                Report({"Year", 1, "year"}, "year " + std::to_string(coveredTo + 1) +
                                                " lies in no range, so it brings the default visitor card " +
                                                std::to_string(kItemDefaultVisitor) + ", which has no row in Item.csv");
                return;
            }
            coveredTo = std::max(coveredTo, range.last);
        }
    }

    void CheckFixedRows() {
        RequireFixedRow(t.D_itemList, kItemTrader, "the trader card of the year start");
        RequireFixedRow(t.D_itemList, kItemRecipeBookHuman, "the human shown in the recipe book");
        // Cards that are only counted: without them the limit is never raised, and nothing breaks.
        RequireFixedRow(t.D_itemList, kItemSmallLimitRaise, "raises the card limit by 5", Severity::Warning);
        RequireFixedRow(t.D_itemList, kItemLargeLimitRaise, "raises the card limit by 10", Severity::Warning);
        const auto completes = [](std::string_view how, int task) {
            return std::string(how) + " completes task " + std::to_string(task);
        };
        RequireFixedRow(t.D_outputList, kFirstWorkedProducer, completes("working it", kTaskWorkFirstProducer),
                        TaskSeverity(kTaskWorkFirstProducer));
        RequireFixedRow(t.D_outputList, kSecondWorkedProducer, completes("working it", kTaskWorkSecondProducer),
                        TaskSeverity(kTaskWorkSecondProducer));
        RequireFixedRow(t.D_compose2List, kFabricatorRecipe, completes("matching it", kTaskStartFabricator),
                        TaskSeverity(kTaskStartFabricator));
        RequireFixedRow(t.D_bagPriceList, kFirstPackKind,
                        "the first pack; placing and opening it complete tasks " + std::to_string(kTaskPlaceFirstPack) +
                            " and " + std::to_string(kTaskOpenFirstPack));
        for (const int firstPackCard : kFirstPackRows) {
            RequireFixedRow(t.D_bagList, firstPackCard, "the first pack of a new run deals rows 101, 102 and 103");
        }
        if (Readable("Compose1") && Readable("Compose2") && !t.D_compose1List.Contains(kPinnedTaskRecipe) &&
            !t.D_compose2List.Contains(kPinnedTaskRecipe)) {
            Report({"Compose1", 1, "ID"},
                   "no recipe " + std::to_string(kPinnedTaskRecipe) + " in Compose1.csv or Compose2.csv (" +
                       completes("pinning it", kTaskPinRecipe) + ")",
                   TaskSeverity(kTaskPinRecipe));
        }
    }

    // Passes each row with its spreadsheet row number, not its index, so that reports point at the
    // line a designer sees. Sheet1 and sourceRows must have the same length.
    template <class Row, class Check>
    static void ForEachRow(const SheetTable<Row>& sheet, Check check) {
        for (std::size_t i = 0; i < sheet.Sheet1.size(); ++i) {
            check(*sheet.Sheet1[i], sheet.sourceRows[i]);
        }
    }

    // A linear search by the key field the schema names. It returns the position rather than the
    // row, since the caller needs it to index sourceRows.
    template <class Row>
    static std::optional<std::size_t> IndexOf(const SheetTable<Row>& sheet, int key) {
        for (std::size_t i = 0; i < sheet.Sheet1.size(); ++i) {
            if ((*sheet.Sheet1[i]).*SheetOf<Row>::schema.KeyField() == key) {
                return i;
            }
        }
        return std::nullopt;
    }

    /// Reports a reference to a missing row, unless the sheet it points into could not be read at all.
    template <class Row>
    void RequireRow(const RowDictionary<Row>& rows, int id, const Where& where, std::string_view what,
                    std::string_view note = {}, Severity severity = Severity::Error) {
        constexpr std::string_view target = SheetOf<Row>::schema.sheet;
        if (Readable(target) && !rows.Contains(id)) {
            Report(where,
                   std::string(what) + " " + std::to_string(id) + " has no row in " + std::string(target) + ".csv" +
                       std::string(note),
                   severity);
        }
    }

    void RequireItems(const IdList& idList, const Where& where, std::string_view what) {
        // A malformed list was already reported by the loader, and read as no IDs.
        for (const int id : idList.ids) {
            RequireRow(t.D_itemList, id, where, what);
        }
    }

    /// A row that the game's rules name by its ID; reported on the header row of the key column.
    template <class Row>
    void RequireFixedRow(const RowDictionary<Row>& rows, int id, std::string_view why,
                         Severity severity = Severity::Error) {
        constexpr auto& schema = SheetOf<Row>::schema;
        if (Readable(schema.sheet) && !rows.Contains(id)) {
            Report({schema.sheet, 1, std::string(schema.columns[0].name)},
                   "no row " + std::to_string(id) + " (" + std::string(why) + ")", severity);
        }
    }

    /// A row that only completes a task: the task chain stalls without it, unless there is no such task.
    Severity TaskSeverity(int task) const {
        // If Task1 could not be read, the task cannot be ruled out, and the severity stays Error.
        return Readable("Task1") && !t.D_taskList.Contains(task) ? Severity::Warning : Severity::Error;
    }

    bool Readable(std::string_view sheet) const { return !_unreadable.contains(std::string(sheet)); }

    // Every problem found by the checker is added here.
    void Report(const Where& where, std::string message, Severity severity = Severity::Error) {
        _problems.push_back({std::string(where.sheet) + ".csv", where.row, where.column, std::move(message), severity});
    }

    const GameTables& t;
    const std::set<std::string>& _unreadable;
    std::vector<ContentProblem>& _problems;
};

} // namespace

namespace {

LoadedTables LoadAndCheck(const engine::ResourceProvider& content) {
    LoadedTables loaded = LoadGameTables(content);
    ContentChecker(loaded.tables, loaded.unreadableSheets, loaded.problems).Run();
    return loaded;
}

} // namespace

std::vector<ContentProblem> CheckContent(const engine::ResourceProvider& content) {
    return LoadAndCheck(content).problems;
}

std::vector<ContentProblem> CheckLoadedTables(const GameTables& tables) {
    std::vector<ContentProblem> problems;
    // An empty set marks each sheet as readable, so no check is skipped. It needs a name because
    // the checker keeps a reference to it until Run ends.
    const std::set<std::string> allReadable;
    ContentChecker(tables, allReadable, problems).Run();
    return problems;
}

int RunContentCheck(const std::filesystem::path& dir, std::ostream& out) {
    LoadedTables loaded = LoadAndCheck(engine::FileResources(dir));
    std::vector<ContentProblem>& problems = loaded.problems;
    // What a run can reach is only worth asking of tables whose rows all hold together.
    if (std::none_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.IsError(); })) {
        std::vector<ContentProblem> reach = CheckReachability(loaded.tables);
        problems.insert(problems.end(), std::make_move_iterator(reach.begin()), std::make_move_iterator(reach.end()));
    }
    for (const ContentProblem& problem : problems) {
        out << problem.ToString() << '\n';
    }
    return std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) { return p.IsError(); }) ? 1 : 0;
}
