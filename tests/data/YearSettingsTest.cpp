#include "CaseNames.h"
#include "MemoryContent.h"

#include "data/GameIds.h"

#include <gtest/gtest.h>

namespace {

struct YearCase {
    int year;
    int time, satiety, card, tradingRowTimes, godTimes, godId;
};

void PrintTo(const YearCase& c, std::ostream* out) {
    *out << "year " << c.year;
}

class YearSettings : public testing::TestWithParam<YearCase> {};

// Year.csv: row 1 covers 1;3, row 2 covers 2;10, so years 2 and 3 lie in both.
TEST_P(YearSettings, ComeFromTheFirstCoveringRowOrTheDefaults) {
    DataManager data;
    LoadInto(data);
    const YearCase& c = GetParam();
    EXPECT_EQ(data.GetYearTime(c.year), c.time);
    EXPECT_EQ(data.GetYearSatiety(c.year), c.satiety);
    EXPECT_EQ(data.GetNowYearSatiety(c.year), c.satiety);
    EXPECT_EQ(data.GetYearCard(c.year), c.card);
    EXPECT_EQ(data.GetYeartradingRowTimes(c.year), c.tradingRowTimes);
    EXPECT_EQ(data.GetYeargodTimes(c.year), c.godTimes);
    EXPECT_EQ(data.GetYeargodId(c.year), c.godId);
}

INSTANTIATE_TEST_SUITE_P(Years, YearSettings,
                         testing::Values(YearCase{1, 60, 1, 20, 0, 0, 5},    // first row only
                                         YearCase{3, 60, 1, 20, 0, 0, 5},    // both rows: the earlier wins
                                         YearCase{4, 90, 2, 30, 5, 4, 201},  // second row
                                         YearCase{10, 90, 2, 30, 5, 4, 201}, // inclusive upper bound
                                         YearCase{11, 120, 1, 10, 10, 5, 5}, // beyond every range
                                         YearCase{0, 120, 1, 10, 10, 5, 5}), // before every range
                         testing_cases::ByLabel());

TEST(CardLimit, AddsTheBonusOfLimitRaisingCardsInBothOutcomes) {
    DataManager data;
    LoadInto(data);
    // Two small and one large limit-raiser on the table, in a stack and alone, beside other cards.
    const auto card = [](int id) { return std::make_shared<BasicEntityInfo>(BasicEntityInfo{.ID = id}); };
    data.userData->AddGroup(
        std::make_shared<InfoGroup>(InfoGroup{card(7), card(kItemSmallLimitRaise), card(kItemLargeLimitRaise)}));
    data.userData->AddGroup(std::make_shared<InfoGroup>(InfoGroup{card(kItemSmallLimitRaise)}));
    data.userData->AddGroup(std::make_shared<InfoGroup>(InfoGroup{card(7)}));
    EXPECT_EQ(data.GetYearCard(5), 30 + 2 * 5 + 10);
    EXPECT_EQ(data.GetYearCard(99), 10 + 2 * 5 + 10);
}

TEST(CardFrames, FollowTheTypeCode) {
    const std::vector<std::pair<int, std::string_view>> frames{
        {101, "card1"}, {301, "card3"}, {601, "card7"}, {11, "card4"},  {10, "card4"},  {201, "card4"},
        {2, "card2"},   {302, "card2"}, {401, "card2"}, {303, "card8"}, {501, "card9"}, {999, "card1"}};
    for (const auto& [type, frame] : frames) {
        EXPECT_EQ(DataManager::GetTypeSprite(type), frame) << "type " << type;
    }
}

} // namespace
