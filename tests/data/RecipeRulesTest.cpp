#include "CaseNames.h"
#include "MemoryContent.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Cards of the fixture: A = 201, B = 203, X = 301, H = 10001 (a human), P = 10100 (a human that never
// counts toward a recipe).
constexpr int A = 201, B = 203, X = 301, H = 10001, P = 10100;

class Rules : public testing::Test {
protected:
    void SetUp() override {
        LoadInto(data);
        engine::SharedRandom().Seed(20240607);
    }
    DataManager data;
};

struct CardTest {
    const char* needIDs;
    int needHuman;
    std::vector<int> ids; ///< Top card first.
    bool passes;
};

void PrintTo(const CardTest& c, std::ostream* out) {
    *out << "needs " << c.needIDs;
    if (c.needHuman > 0) {
        *out << " and " << c.needHuman << (c.needHuman == 1 ? " human" : " humans");
    }
    *out << " of";
    for (const int id : c.ids) {
        *out << " " << id;
    }
    if (c.ids.empty()) {
        *out << " nothing";
    }
}

class CardTests : public Rules, public testing::WithParamInterface<CardTest> {};

TEST_P(CardTests, CompareTheLowestCardsAfterTakingOutHumans) {
    const CardTest& c = GetParam();
    EXPECT_EQ(data.GetHasNeedIDS(*IdList::Read(c.needIDs), c.ids, c.needHuman), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CardTests,
    testing::Values(CardTest{"0", 0, {X}, true},                                // "0" lists nothing: every stack passes
                    CardTest{"0", 0, {}, true}, CardTest{"0", 1, {A, H}, true}, // one human is enough for "0"
                    CardTest{"0", 1, {A, P}, false}, // ... but the card 10100 is no human to a recipe
                    CardTest{"0", 1, {}, false},
                    CardTest{"201|203", 0, {X, B, A}, true}, // the lowest two, in any order; X above does not matter
                    CardTest{"201|203", 0, {A, B}, true},
                    CardTest{"201|203", 0, {A, X, B}, false}, // the lowest two are X and B
                    CardTest{"201|203", 0, {B}, false},
                    CardTest{"201|201", 0, {A, B, A}, false}, // repeats count: two A among the lowest two
                    CardTest{"201|201", 0, {B, A, A}, true},
                    CardTest{"201|203", 1, {A, H, B}, true},  // H is taken out, leaving [A, B]
                    CardTest{"201|203", 0, {A, H, B}, false}, // without a human need H stays, an ordinary card
                    CardTest{"201", 2, {A, H, P}, false},     // only H counts
                    CardTest{"201", 1, {A, H, H}, true},      // every counting human is taken out
                    CardTest{"10100", 1, {H, P}, true}),      // 10100 stays in the list as an ordinary card
    testing_cases::ByLabel());

TEST(TailComparison, NeedsAtLeastOneListedCard) {
    EXPECT_FALSE(DataManager::IsMatchInfo({A, B}, {}));
    EXPECT_FALSE(DataManager::IsMatchInfo({A}, {A, A}));
    EXPECT_TRUE(DataManager::IsMatchInfo({X, A, B}, {B, A}));
}

TEST_F(Rules, TheEarlierRowInTheSheetWins) {
    // Both 20001 (201|201 with a human) and 20002 ("0" with a human) fit; 20001 comes first.
    const auto recipe = data.GetIsCompose({H, A, A});
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->ID, 20001);
    EXPECT_EQ(data.GetIsCompose({H, X})->ID, 20002);
    EXPECT_EQ(data.GetIsCompose({X, X}), nullptr);
    EXPECT_EQ(data.GetIsCompose3({H, X})->ID, 1);
}

TEST(SpecialRecipes, CompareTheTopCardAsText) {
    MemoryContent content = MemoryContent::FromFixture();
    content.Replace("Compose2", "3001,1,0,1,10,20201,203,", "3001,1,0,1,10,20201,0203,");
    DataManager data;
    LoadInto(data, content);
    const std::vector<int> stack{B, H, A, A};
    EXPECT_EQ(data.GetIsSpecial("203", stack), nullptr) << "0203 is not the text of 203";
    EXPECT_EQ(data.GetIsSpecial("0203", stack)->ID, 3001);
}

TEST_F(Rules, SpecialRecipesTestTheWholeStackTopCardIncluded) {
    EXPECT_EQ(data.GetIsSpecial("203", {B, H, A, A})->ID, 3001);
    EXPECT_EQ(data.GetIsSpecial("203", {B, A, A}), nullptr) << "3001 needs a human";
    EXPECT_EQ(data.GetIsSpecial("1004", {1004})->ID, 3002);
}

TEST_F(Rules, ProducerDrawIgnoresTheWeightOfEmptySlots) {
    // Output 1001: 301 weight 1, an empty slot weight 5, 203 weight 1.
    const OutputEntity& producer = *data.D_outputList[1001];
    std::map<int, int> made;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++made[data.OutPutGetItem(producer)->ID];
    }
    EXPECT_EQ(made.size(), 2u);
    EXPECT_NEAR(made[301], draws / 2, 500); // about 7 standard deviations
    EXPECT_NEAR(made[203], draws / 2, 500);
}

TEST(LootDraw, DrawsEverySlotOnItsOwn) {
    MemoryContent content = MemoryContent::FromFixture();
    content.Replace("Fight", "60001,301,203,0,100,50,0", "60001,301,203,201,100,0,100");
    DataManager always;
    LoadInto(always, content);
    engine::SharedRandom().Seed(7);
    engine::Log::TakeRecent();
    for (int i = 0; i < 500; ++i) {
        const auto drops = always.GetEnemyDrop(60001);
        ASSERT_EQ(drops.size(), 2u) << "chance 100 always drops, chance 0 never";
        EXPECT_EQ(drops[0]->ID, 301);
        EXPECT_EQ(drops[1]->ID, 201);
    }
    const auto lines = engine::Log::TakeRecent();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "**"), 500) << "one line for each first-slot drop";
}

TEST(RemainingRecipe, IsZeroWhenEverythingIsKnown) {
    EXPECT_EQ(DataManager::GetRemainingRandom({5, 6, 7}, {5, 6, 7}), 0);
    EXPECT_EQ(DataManager::GetRemainingRandom({}, {}), 0);
}

TEST(RemainingRecipe, DrawsEveryUnknownRecipeAndRepeatsWithTheSeed) {
    auto drawMany = [] {
        std::vector<int> drawn;
        for (int i = 0; i < 400; ++i) {
            drawn.push_back(DataManager::GetRemainingRandom({5, 6, 7}, {6}));
        }
        return drawn;
    };
    engine::SharedRandom().Seed(99);
    const std::vector<int> first = drawMany();
    EXPECT_EQ(std::ranges::count(first, 6), 0);
    EXPECT_NEAR(std::ranges::count(first, 5), 200, 60);
    EXPECT_NEAR(std::ranges::count(first, 7), 200, 60);
    engine::SharedRandom().Seed(99);
    EXPECT_EQ(drawMany(), first);
}

} // namespace
