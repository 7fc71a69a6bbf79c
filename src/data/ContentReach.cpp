#include "data/ContentReach.h"

#include "data/GameIds.h"

#include <algorithm>

#include <set>
#include <string>

namespace {

struct At {
    std::string file;
    int row = 0;
    std::string column;
};

/// What a run can come to hold, grown from the packs until no recipe, producer or enemy adds more.
struct Reach {
    std::set<int> had;   ///< dealt by a pack, or made
    std::set<int> made;  ///< made on the table: recipe products, producer output, loot, trader and visitors
    bool worker = false; ///< a human who counts toward a recipe's human need can be had
};

class ReachChecker {
public:
    ReachChecker(const GameTables& tables, std::vector<ContentProblem>& problems) : t(tables), _problems(problems) {}

    void Run() {
        Grow();
        CheckCards();
        CheckRecipes();
        CheckTasks();
        CheckUse();
    }

private:
    void Grow() {
        for (const auto& pack : t.D_bagPrice.Sheet1) {
            for (const auto& entry : t.D_bag.Sheet1) {
                if (entry->type == pack->type) {
                    Have(entry->itemID, false);
                }
            }
        }
        for (const auto& year : t.D_year.Sheet1) {
            if (year->tradingRowTimes != 0) {
                Have(kItemTrader, true);
            }
            if (year->godTimes != 0) {
                Have(year->godID, true);
            }
        }
        // Years beyond the last range bring the default visitor.
        Have(kItemDefaultVisitor, true);
        for (std::size_t before = 0; before != _reach.had.size() + _reach.made.size();) {
            before = _reach.had.size() + _reach.made.size();
            for (const auto& recipe : t.D_compose1.Sheet1) {
                if (Workable(recipe->compose_human) && AllHad(recipe->compose_data)) {
                    Have(recipe->compose_getID, true);
                }
            }
            for (const auto& recipe : t.D_compose2.Sheet1) {
                if (Workable(recipe->needhuman) && HadTop(recipe->needspecial) && AllHad(recipe->needIDS)) {
                    Have(recipe->specialway_getID, true);
                }
            }
            for (const auto& producer : t.D_output.Sheet1) {
                if (ProducerWorks(*producer)) {
                    for (const ItemSlot& slot : OutputSlots(*producer)) {
                        if (slot.item != 0 && slot.share > 0) {
                            Have(slot.item, true);
                        }
                    }
                }
            }
            for (const auto& enemy : t.D_fight.Sheet1) {
                if (_reach.had.contains(enemy->ID)) {
                    for (const ItemSlot& slot : FightSlots(*enemy)) {
                        if (slot.item != 0 && slot.share > 0) {
                            Have(slot.item, true);
                        }
                    }
                }
            }
        }
    }

    void Have(int id, bool made) {
        if (!t.D_itemList.Contains(id)) {
            return;
        }
        _reach.had.insert(id);
        if (made) {
            _reach.made.insert(id);
        }
        if (t.D_itemList[id]->type == kTypeHuman && id != kItemUncountedHuman) {
            _reach.worker = true;
        }
    }

    bool Workable(int humans) const { return humans <= 0 || _reach.worker; }
    bool AllHad(const IdList& ids) const {
        return std::all_of(ids.ids.begin(), ids.ids.end(), [&](int id) { return _reach.had.contains(id); });
    }
    bool HadTop(const std::string& needspecial) const {
        const std::optional<int> top = ParseInt(needspecial);
        return top && _reach.had.contains(*top);
    }
    /// A self-producing card works alone; any other producer needs a human under it.
    bool ProducerWorks(const OutputEntity& producer) const {
        return _reach.had.contains(producer.ID) &&
               (_reach.worker || t.D_itemList[producer.ID]->type == kTypeSelfProducing);
    }

    void CheckCards() {
        ForEachRow(t.D_item, [&](const ItemEntity& item, int row) {
            if (!_reach.had.contains(item.ID)) {
                Report({"Item.csv", row, "ID"},
                       "card " + Named(item.ID) +
                           " is never had: no pack deals it, and no recipe, producer or loot makes "
                           "it from what the packs deal");
            }
        });
    }

    void CheckRecipes() {
        ForEachRow(t.D_compose1, [&](const Compose1Entity& recipe, int row) {
            RequireHad(recipe.compose_data, {"Compose1.csv", row, "compose_data"});
            RequireWorker(recipe.compose_human, {"Compose1.csv", row, "compose_human"});
        });
        ForEachRow(t.D_compose2, [&](const Compose2Entity& recipe, int row) {
            if (const std::optional<int> top = ParseInt(recipe.needspecial); top && !_reach.had.contains(*top)) {
                Report({"Compose2.csv", row, "needspecial"},
                       "top card " + Named(*top) + " is never had, so the recipe never starts");
            }
            RequireHad(recipe.needIDS, {"Compose2.csv", row, "needIDS"});
            RequireWorker(recipe.needhuman, {"Compose2.csv", row, "needhuman"});
        });
        ForEachRow(t.D_compose3, [&](const Compose3Entity& recipe, int row) {
            RequireHad(recipe.compose_data, {"Compose3.csv", row, "compose_data"});
        });
    }

    void RequireHad(const IdList& ids, const At& at) {
        for (const int id : ids.ids) {
            if (t.D_itemList.Contains(id) && !_reach.had.contains(id)) {
                Report(at, "ingredient " + Named(id) + " is never had, so the recipe never starts");
                return;
            }
        }
    }

    void RequireWorker(int humans, const At& at) {
        if (!Workable(humans)) {
            Report(at, "no human who counts as a worker is ever had, so the recipe never starts");
        }
    }

    /// A task that its own rule names but whose event can never happen: its item is never made, or the
    /// producer or recipe it asks for never works.
    void CheckTasks() {
        ForEachRow(t.D_task, [&](const TaskEntity& task, int row) {
            const int item = task.completeItem != 0 ? task.completeItem : ItemOfTask(task.ID);
            if (item != 0 && t.D_itemList.Contains(item) && MadeBySomething(item) && !_reach.made.contains(item)) {
                Report({"Task1.csv", row, task.completeItem != 0 ? "completeItem" : "ID"},
                       "task " + std::to_string(task.ID) + " never completes: " + Named(item) +
                           " is made only by recipes, producers or enemies that are never had");
            }
            const int producer = task.ID == kTaskWorkFirstProducer    ? kFirstWorkedProducer
                                 : task.ID == kTaskWorkSecondProducer ? kSecondWorkedProducer
                                                                      : 0;
            if (producer != 0 && t.D_outputList.Contains(producer) && !ProducerWorks(*t.D_outputList[producer])) {
                Report({"Task1.csv", row, "ID"}, "task " + std::to_string(task.ID) + " never completes: producer " +
                                                     Named(producer) + " never works");
            }
            if (task.ID == kTaskStartFabricator && t.D_compose2List.Contains(kFabricatorRecipe)) {
                const Compose2Entity& recipe = *t.D_compose2List[kFabricatorRecipe];
                if (!HadTop(recipe.needspecial) || !AllHad(recipe.needIDS) || !Workable(recipe.needhuman)) {
                    Report({"Task1.csv", row, "ID"}, "task " + std::to_string(task.ID) + " never completes: recipe " +
                                                         std::to_string(kFabricatorRecipe) + " never starts");
                }
            }
        });
    }

    static int ItemOfTask(int task) {
        for (const auto& [item, itsTask] : kCreatedItemTasks) {
            if (itsTask == task) {
                return item;
            }
        }
        return 0;
    }

    /// Missing makers are the task check's business; here only makers out of reach are.
    bool MadeBySomething(int item) const {
        const auto makes = [&](const auto& slots) {
            return std::any_of(slots.begin(), slots.end(),
                               [&](const ItemSlot& slot) { return slot.item == item && slot.share > 0; });
        };
        return std::any_of(t.D_compose1.Sheet1.begin(), t.D_compose1.Sheet1.end(),
                           [&](const auto& r) { return r->compose_getID == item; }) ||
               std::any_of(t.D_compose2.Sheet1.begin(), t.D_compose2.Sheet1.end(),
                           [&](const auto& r) { return r->specialway_getID == item; }) ||
               std::any_of(t.D_output.Sheet1.begin(), t.D_output.Sheet1.end(),
                           [&](const auto& r) { return makes(OutputSlots(*r)); }) ||
               std::any_of(t.D_fight.Sheet1.begin(), t.D_fight.Sheet1.end(),
                           [&](const auto& r) { return makes(FightSlots(*r)); });
    }

    /// A card is used when some rule or row does something with it beyond selling it.
    void CheckUse() {
        std::set<int> used{kItemTrader, kItemSmallLimitRaise, kItemLargeLimitRaise, kItemDefaultVisitor};
        const auto useAll = [&](const IdList& ids) { used.insert(ids.ids.begin(), ids.ids.end()); };
        for (const auto& recipe : t.D_compose1.Sheet1) {
            useAll(recipe->compose_data);
        }
        for (const auto& recipe : t.D_compose2.Sheet1) {
            useAll(recipe->needIDS);
            if (const std::optional<int> top = ParseInt(recipe->needspecial)) {
                used.insert(*top);
            }
        }
        for (const auto& recipe : t.D_compose3.Sheet1) {
            useAll(recipe->compose_data);
        }
        for (const auto& producer : t.D_output.Sheet1) {
            used.insert(producer->ID);
        }
        for (const auto& task : t.D_task.Sheet1) {
            used.insert(task->completeItem != 0 ? task->completeItem : ItemOfTask(task->ID));
        }
        ForEachRow(t.D_item, [&](const ItemEntity& item, int row) {
            const bool ruled = item.type == kTypeHuman || item.type == kTypeFood || item.type == kTypeEnemy;
            if (!ruled && !used.contains(item.ID)) {
                Report({"Item.csv", row, "ID"},
                       "card " + Named(item.ID) +
                           " is used by nothing: no recipe, producer, task or rule; it can only be sold",
                       Severity::Warning);
            }
        });
    }

    std::string Named(int id) const {
        const auto* item = t.D_itemList.Find(id);
        return std::to_string(id) + (item ? " " + (*item)->name : std::string());
    }

    template <class Row, class Check>
    static void ForEachRow(const SheetTable<Row>& sheet, Check check) {
        for (std::size_t i = 0; i < sheet.Sheet1.size(); ++i) {
            check(*sheet.Sheet1[i], sheet.sourceRows[i]);
        }
    }

    void Report(const At& at, std::string message, Severity severity = Severity::Error) {
        _problems.push_back({at.file, at.row, at.column, std::move(message), severity});
    }

    const GameTables& t;
    std::vector<ContentProblem>& _problems;
    Reach _reach;
};

} // namespace

std::vector<ContentProblem> CheckReachability(const GameTables& tables) {
    std::vector<ContentProblem> problems;
    ReachChecker(tables, problems).Run();
    return problems;
}
