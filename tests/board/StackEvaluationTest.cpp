#include "BoardFixture.h"

namespace {

TEST_F(BoardTest, EvaluationTriesImprovementThenCombinationThenToolRecipesThenProducers) {
    struct Case {
        const char* what;
        std::vector<int> cards;
        EntityState state;
        int row;
    };
    const Case cases[] = {
        {"improvement wins over a combination of the same cards", {kFood, kHuman}, EntityState::compose3, 30},
        {"combination wins over a tool recipe", {kTool, kX, kX}, EntityState::compose1, 11},
        {"tool recipe", {kTool, kX}, EntityState::compose2, 21},
        {"a recipe wins over a producer with its worker", {kField, kHuman, kA, kB}, EntityState::compose1, 10},
        {"producer with a human below", {kField, kHuman}, EntityState::output, kField},
        {"a human above a producer produces nothing", {kHuman, kField}, EntityState::normal, 0},
        {"the first producing pair from the top decides",
         {kA, kField, kHuman, kMine, kHuman},
         EntityState::output,
         kField},
        {"humans are taken out before the tail is compared", {kA, kHuman, kB}, EntityState::compose1, 10},
        {"a child does not count as a worker", {kA, kB, kChild}, EntityState::normal, 0},
    };
    for (const Case& c : cases) {
        Entities().Dispose();
        ParentEntity& stack = Stack(c.cards);
        const EntityInfo& info = *stack.NowEntityInfo();
        EXPECT_EQ(info.EntityState, c.state) << c.what;
        EXPECT_EQ(info.MatchedRowId(), c.row) << c.what;
        if (c.state != EntityState::normal) {
            EXPECT_TRUE(info.RateInfo != nullptr && stack.GetTopParent()->face.LoadingVisible()) << c.what;
        }
        ExpectConsistent();
    }
}

TEST_F(BoardTest, ASelfProducingTopCardProducesUntilItsStackMatchesARecipe) {
    BasicEntity& array = Make(kArray);
    ParentEntity& stack = *array.ParentEntityInfo();
    // A and B alone do not replace the production, because recipe row 10 also needs a worker; the
    // human added last supplies it.
    Entities().ParentUnderBasic(stack, Make(kA, {3, 0}));
    Entities().ParentUnderBasic(stack, Make(kB, {3, 0}));
    EXPECT_EQ(stack.NowEntityInfo()->EntityState, EntityState::output);
    Entities().ParentUnderBasic(stack, Make(kHuman, {3, 0}));
    EXPECT_EQ(stack.NowEntityInfo()->EntityState, EntityState::compose1);
    ExpectConsistent();
}

TEST_F(BoardTest, StacksThatAreCraftingTakeNoMoreCards) {
    EXPECT_TRUE(Stack({kField, kHuman}).CanUnderChild());
    // Tool and X match recipe row 21, so this stack is busy, whereas the producing stack above
    // still accepts cards.
    EXPECT_FALSE(Stack({kTool, kX}, {0, 3}).CanUnderChild());
    EXPECT_TRUE(Stack({kA, kB}, {0, 6}).CanUnderChild());
}

TEST_F(BoardTest, StackingRulesAreDirectional) {
    BasicEntity& stele = Make(kStele);
    BasicEntity& a = Make(kA, {3, 0});
    EXPECT_TRUE(stele.CanPlaceBasicEntity(a));
    EXPECT_FALSE(a.CanPlaceBasicEntity(stele));
}

} // namespace
