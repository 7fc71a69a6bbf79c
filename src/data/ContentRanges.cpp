#include "data/ContentRanges.h"

#include "data/TextLists.h"
#include "data/ValueRanges.h"

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace {

template <class Row>
struct ColumnRange {
    std::string_view column;
    int Row::*field;
    int low;
    int high;
};

class RangeChecker {
public:
    explicit RangeChecker(std::vector<ContentProblem>& problems) : _problems(problems) {}

    template <class Row, std::size_t N>
    void Check(const SheetTable<Row>& sheet, std::string_view file, const ColumnRange<Row> (&ranges)[N]) {
        for (std::size_t i = 0; i < sheet.Sheet1.size(); ++i) {
            for (const ColumnRange<Row>& range : ranges) {
                const int value = (*sheet.Sheet1[i]).*range.field;
                if (value < range.low || value > range.high) {
                    Report(file, sheet.sourceRows[i], range.column,
                           std::to_string(value) + " is outside " + std::to_string(range.low) + ".." +
                               std::to_string(range.high));
                }
            }
        }
    }

    void Report(std::string_view file, int row, std::string_view column, std::string message) {
        _problems.push_back({std::string(file), row, std::string(column), std::move(message)});
    }

private:
    std::vector<ContentProblem>& _problems;
};

void CheckWeightSums(const GameTables& t, RangeChecker& checker) {
    for (std::size_t i = 0; i < t.D_output.Sheet1.size(); ++i) {
        std::int64_t sum = 0;
        for (const ItemSlot& slot : OutputSlots(*t.D_output.Sheet1[i])) {
            sum += slot.item != 0 ? slot.share : 0;
        }
        if (sum > kMaxWeightSum) {
            checker.Report("Output.csv", t.D_output.sourceRows[i], "weight1",
                           "the weights add up to " + std::to_string(sum) + ", more than " +
                               std::to_string(kMaxWeightSum));
        }
    }
    // A pack draws among every Bag row of its type.
    std::map<int, std::int64_t> sums;
    std::map<int, int> lastRow;
    for (std::size_t i = 0; i < t.D_bag.Sheet1.size(); ++i) {
        sums[t.D_bag.Sheet1[i]->type] += t.D_bag.Sheet1[i]->weight;
        lastRow[t.D_bag.Sheet1[i]->type] = t.D_bag.sourceRows[i];
    }
    for (const auto& [type, sum] : sums) {
        if (sum > kMaxWeightSum) {
            checker.Report("Bag.csv", lastRow[type], "weight",
                           "the weights of type " + std::to_string(type) + " add up to " + std::to_string(sum) +
                               ", more than " + std::to_string(kMaxWeightSum));
        }
    }
}

void CheckYearRanges(const GameTables& t, RangeChecker& checker) {
    for (std::size_t i = 0; i < t.D_year.Sheet1.size(); ++i) {
        const std::optional<YearRange> range = ParseYearRange(t.D_year.Sheet1[i]->year);
        if (range && (range->first < 1 || range->last > kMaxYear)) {
            checker.Report("Year.csv", t.D_year.sourceRows[i], "year",
                           "year range \"" + t.D_year.Sheet1[i]->year + "\" reaches outside 1.." +
                               std::to_string(kMaxYear));
        }
    }
}

} // namespace

std::vector<ContentProblem> CheckValueRanges(const GameTables& t) {
    std::vector<ContentProblem> problems;
    RangeChecker checker(problems);
    checker.Check(
        t.D_item, "Item.csv",
        {{"value1", &ItemEntity::value1, 0, kMaxCardNumber}, {"value2", &ItemEntity::value2, 0, kMaxCardNumber}});
    checker.Check(t.D_compose1, "Compose1.csv",
                  {{"time", &Compose1Entity::time, 0, kMaxSeconds},
                   {"compose_human", &Compose1Entity::compose_human, 0, kMaxHumansNeeded}});
    checker.Check(t.D_compose2, "Compose2.csv",
                  {{"time", &Compose2Entity::time, 0, kMaxSeconds},
                   {"needhuman", &Compose2Entity::needhuman, 0, kMaxHumansNeeded}});
    checker.Check(t.D_compose3, "Compose3.csv",
                  {{"num", &Compose3Entity::num, 0, kMaxCardNumber},
                   {"time", &Compose3Entity::time, 0, kMaxSeconds},
                   {"compose_human", &Compose3Entity::compose_human, 0, kMaxHumansNeeded}});
    checker.Check(t.D_output, "Output.csv",
                  {{"time", &OutputEntity::time, 1, kMaxSeconds},
                   {"times", &OutputEntity::times, 1, kMaxCount},
                   {"weight1", &OutputEntity::weight1, 0, kMaxWeight},
                   {"weight2", &OutputEntity::weight2, 0, kMaxWeight},
                   {"weight3", &OutputEntity::weight3, 0, kMaxWeight},
                   {"weight4", &OutputEntity::weight4, 0, kMaxWeight},
                   {"weight5", &OutputEntity::weight5, 0, kMaxWeight},
                   {"weight6", &OutputEntity::weight6, 0, kMaxWeight}});
    checker.Check(
        t.D_bagPrice, "BagPrice.csv",
        {{"price", &BagPriceEntity::price, 0, kMaxPrice}, {"times", &BagPriceEntity::times, 1, kMaxPackCards}});
    checker.Check(t.D_bag, "Bag.csv",
                  {{"weight", &BagEntity::weight, 0, kMaxWeight}, {"stage", &BagEntity::stage, 0, kMaxCount}});
    checker.Check(t.D_task, "Task1.csv",
                  {{"ID", &TaskEntity::ID, 1, kMaxTaskId}, {"reward", &TaskEntity::reward, 0, kMaxPrice}});
    checker.Check(t.D_year, "Year.csv",
                  {{"time", &YearEntity::time, 1, kMaxSeconds},
                   {"card", &YearEntity::card, 0, kMaxYearSetting},
                   {"satiety", &YearEntity::satiety, 0, kMaxYearSetting},
                   {"tradingRowTimes", &YearEntity::tradingRowTimes, 0, kMaxYearSetting},
                   {"godTimes", &YearEntity::godTimes, 0, kMaxYearSetting}});
    CheckWeightSums(t, checker);
    CheckYearRanges(t, checker);
    return problems;
}
