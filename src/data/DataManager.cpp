#include "data/DataManager.h"

#include "data/GameIds.h"
#include "data/TableLoader.h"
#include "data/TextLists.h"

#include <cassert>

void DataManager::Awake() {
    RegisterInstance();
}

void DataManager::OnDestroy() {
    FlushSaves();
    UnregisterInstance();
}

engine::Result<void> DataManager::LoadTables(const engine::ResourceProvider& content) {
    LoadedTables loaded = LoadGameTables(content);
    if (!loaded.problems.empty()) {
        const ContentProblem& first = loaded.problems.front();
        const int more = static_cast<int>(loaded.problems.size()) - 1;
        engine::Failure failure = first.AsFailure();
        if (more > 0) {
            failure.reason += " (and " + std::to_string(more) + " more; --check-content lists them all)";
        }
        failure.more = more;
        return failure;
    }
    static_cast<GameTables&>(*this) = std::move(loaded.tables);
    return {};
}

int DataManager::YearValue(int year, int YearEntity::*column, int fallback) const {
    for (const auto& row : D_year.Sheet1) {
        // Parsed on every call, as the sheet is short; the loader has already refused malformed ranges.
        const std::optional<YearRange> range = ParseYearRange(row->year);
        assert(range.has_value());
        if (range->Contains(year)) {
            return (*row).*column;
        }
    }
    return fallback;
}

int DataManager::GetYearTime(int year) const {
    return YearValue(year, &YearEntity::time, kDefaultYearTime);
}
int DataManager::GetYearSatiety(int year) const {
    return YearValue(year, &YearEntity::satiety, kDefaultYearSatiety);
}
int DataManager::GetNowYearSatiety(int year) const {
    return GetYearSatiety(year);
}
int DataManager::GetYeartradingRowTimes(int year) const {
    return YearValue(year, &YearEntity::tradingRowTimes, kDefaultTradingRowTimes);
}
int DataManager::GetYeargodTimes(int year) const {
    return YearValue(year, &YearEntity::godTimes, kDefaultGodTimes);
}
int DataManager::GetYeargodId(int year) const {
    return YearValue(year, &YearEntity::godID, kItemDefaultVisitor);
}

int DataManager::GetYearCard(int year) const {
    int bonus = 0;
    if (userData) {
        for (const auto& group : userData->basicEntityInfos) {
            for (const auto& record : *group) {
                bonus += record->ID == kItemSmallLimitRaise   ? kSmallLimitBonus
                         : record->ID == kItemLargeLimitRaise ? kLargeLimitBonus
                                                              : 0;
            }
        }
    }
    return YearValue(year, &YearEntity::card, kDefaultYearCard) + bonus;
}

std::string_view DataManager::GetTypeSprite(int type) {
    switch (type) {
    case kTypeFood:
        return "card3";
    case kTypeEnemy:
        return "card7";
    case kTypeSelfProducing:
    case 10:
    case 201:
        return "card4";
    case 2:
    case 302:
    case 401:
        return "card2";
    case 303:
        return "card8";
    case 501:
        return "card9";
    default:
        return "card1";
    }
}
