#include "data/SavedRunRanges.h"

#include "data/ValueRanges.h"

#include <cmath>
#include <string_view>

namespace {

class RangeCheck {
public:
    engine::Result<void> problem;

    void Int(std::string_view path, int value, int low, int high) {
        if (problem && (value < low || value > high)) {
            problem = engine::Failure(std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                                      std::to_string(high))
                          .AtField(std::string(path));
        }
    }

    void Position(const std::string& path, float x, float y, float z) {
        for (const auto& [name, value] : {std::pair{".x", x}, {".y", y}, {".z", z}}) {
            if (problem && std::abs(value) > kMaxCoordinate) {
                problem = engine::Failure(std::to_string(value) + " is farther than " +
                                          std::to_string(static_cast<int>(kMaxCoordinate)) + " from the centre")
                              .AtField(path + name);
            }
        }
    }
};

} // namespace

engine::Result<void> CheckSavedRanges(const User& run) {
    RangeCheck check;
    check.Int("good1", run.good1, 0, kMaxStones);
    check.Int("good2", run.good2, 0, kMaxStones);
    check.Int("good3", run.good3, 0, kMaxStones);
    check.Int("year", run.year, 0, kMaxYear);
    // Below 0 once the year has run out: the countdown saved at its end.
    check.Int("yearTime", run.yearTime, -kMaxSeconds, kMaxSeconds);
    check.Int("nowYearAllTime", run.nowYearAllTime, 0, kMaxSeconds);
    check.Int("nowTaskid", run.nowTaskid, 0, kMaxTaskId + 1);
    for (const auto& [kind, count] : run.bagtimes) {
        check.Int("bagtimes." + kind, count, 0, kMaxCount);
    }
    for (std::size_t g = 0; g < run.basicEntityInfos.size(); ++g) {
        const auto& group = *run.basicEntityInfos[g];
        for (std::size_t c = 0; c < group.size(); ++c) {
            const BasicEntityInfo& card = *group[c];
            const std::string path = "basicEntityInfos[" + std::to_string(g) + "][" + std::to_string(c) + "]";
            check.Position(path, card.x, card.y, card.z);
            check.Int(path + ".MaxHp", card.MaxHp, 0, kMaxCardNumber);
            check.Int(path + ".Hp", card.Hp, -kMaxCardNumber, kMaxCardNumber);
            check.Int(path + ".MaxAttack", card.MaxAttack, 0, kMaxCardNumber);
            check.Int(path + ".Attack", card.Attack, -kMaxCardNumber, kMaxCardNumber);
            check.Int(path + ".overTime", card.overTime, 0, kMaxCount);
        }
    }
    for (std::size_t p = 0; p < run.bagInfos.size(); ++p) {
        const BagInfo& pack = *run.bagInfos[p];
        check.Position("bagInfos[" + std::to_string(p) + "]", pack.x, pack.y, pack.z);
    }
    return check.problem;
}
