#include "BoardFixture.h"

#include "data/SaveJson.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/widgets/Label.h"

namespace {

TEST_F(BoardTest, SingleSecondStepsDecideHowManyTicksACraftTakes) {
    struct Case {
        std::vector<int> cards;
        int product;
        int waits;
    };
    // A 10 s recipe ends after 100 waits of 0.1 s, a 3 s recipe after 31.
    const Case cases[] = {{{kA, kB, kHuman}, kProductAB, 100}, {{kTool, kX, kX}, kProductXX, 31}};
    for (const Case& c : cases) {
        Entities().Dispose();
        Stack(c.cards);
        // Stops one frame before the last wait ends: 100 * 6 - 1 = 599 frames without a product,
        // then the 600th brings it. The 3 s recipe needs 186 frames, one wait more than 3 / 0.1
        // suggests, so a change in how time is counted down shows up here.
        Frames(c.waits * kFramesPerTick - 1);
        EXPECT_EQ(CountOnTable(c.product), 0) << c.waits << " waits";
        Frames(1);
        EXPECT_EQ(CountOnTable(c.product), 1) << c.waits << " waits";
    }
}

TEST_F(BoardTest, ACombinationMakesItsProductSendsTheHumanAwayAndConsumesItsCards) {
    ParentEntity& stack = Stack({kA, kB, kHuman});
    // The Ref turns false once the stack is destroyed, whereas the plain reference may not be used
    // after the craft. The human is taken out now for the same reason.
    engine::Ref<ParentEntity> stackRef = stack;
    BasicEntity& human = *stack.Childrens[2];
    Frames(100 * kFramesPerTick);

    EXPECT_EQ(CountOnTable(kProductAB), 1);
    EXPECT_EQ(CountOnTable(kA), 0);
    EXPECT_EQ(CountOnTable(kB), 0);
    EXPECT_EQ(human.ParentEntityInfo(), nullptr);
    EXPECT_EQ(human.gameObject().layer, engine::Layer::GameCollider);
    EXPECT_FALSE(stackRef);
    EXPECT_TRUE(store->HasKey("localUser"));
}

TEST_F(BoardTest, AToolRecipeThatConsumesLeavesTheToolAlone) {
    ParentEntity& stack = Stack({kTool, kHerb, kHuman});
    BasicEntity& tool = *stack.GetTopParent();
    Frames(51 * kFramesPerTick);

    EXPECT_EQ(CountOnTable(kPill), 1);
    EXPECT_EQ(CountOnTable(kHerb), 0);
    EXPECT_EQ(tool.ParentEntityInfo(), nullptr);
    EXPECT_EQ(tool.gameObject().layer, engine::Layer::GameCollider);
    // The collider is back to the height of a single card, and the save group below holds the tool
    // alone.
    EXPECT_EQ(tool.gameObject().GetComponent<engine::BoxCollider2D>()->GetSize().y, 1.3f);
    EXPECT_EQ(tool.basicEntityInfos->size(), 1u);
    EXPECT_EQ(FindCard(kHuman)->ParentEntityInfo(), nullptr);
}

TEST_F(BoardTest, AToolRecipeThatKeepsItsCardsStartsOverFromItsFullTime) {
    ParentEntity& stack = Stack({kTool, kX});
    Frames(41 * kFramesPerTick);

    EXPECT_EQ(CountOnTable(kAsh), 1);
    EXPECT_EQ(Ids(stack), (std::vector<int>{kTool, kX}));
    EXPECT_EQ(stack.NowEntityInfo()->EntityState, EntityState::compose2);
    // A full time of 4 s less one 0.1 s step: the next round is already running on the same stack.
    EXPECT_NEAR(stack.NowEntityInfo()->RateInfo->leavetime, 3.9f, 1e-4f);
}

TEST_F(BoardTest, AnImprovementStrengthensTheHumanAndConsumesTheFood) {
    ParentEntity& stack = Stack({kFood, kHuman});
    BasicEntity& human = *stack.Childrens[1];
    Frames(31 * kFramesPerTick);

    EXPECT_EQ(human.D_hp, 10);
    EXPECT_EQ(human.D_MaxHp, 10);
    EXPECT_EQ(human.ParentEntityInfo(), nullptr);
    EXPECT_EQ(CountOnTable(kFood), 0);
}
TEST_F(BoardTest, TheHumansOfAFinishedCraftStandUpAsAStackOfTheirOwn) {
    engine::Ref<ParentEntity> stack = Stack({kA, kB, kHuman, kHuman});
    Frames(100 * kFramesPerTick);
    EXPECT_FALSE(stack);
    BasicEntity& human = *FindCard(kHuman);
    ASSERT_NE(human.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(*human.ParentEntityInfo()), (std::vector<int>{kHuman, kHuman}));
    EXPECT_EQ(human.ParentEntityInfo()->NowEntityInfo()->EntityState, EntityState::normal);
}

TEST_F(BoardTest, ClearingTheBoardEndsEveryCardStackAndTimer) {
    Stack({kA, kB, kHuman});
    Stack({kField, kHuman}, {3, 0});
    Make(kX, {-3, 0});
    Entities().Dispose();
    EXPECT_TRUE(Entities().GoodIcons.empty());
    EXPECT_TRUE(Entities().ItemSParents.empty());
    EXPECT_TRUE(UserData().basicEntityInfos.empty());
    // Runs past the 600 frames the 10 s craft would have needed, so a timer left behind would have
    // delivered its product.
    runner.Frames(700);
    EXPECT_EQ(CountOnTable(kProductAB), 0) << "no craft outlives the board";
    EXPECT_EQ(runner.GetScene().ObjectCount(), ObjectsWithoutCards());
}

TEST_F(BoardTest, AnInstantRecipeEndsInsideTheJoinThatMatchedIt) {
    BasicEntity& top = Make(kStele);
    BasicEntity& second = Make(kStele, {3, 0});

    Entities().SetOneBasicEntityToParent(top, second);

    EXPECT_EQ(CountOnTable(kInstant), 1);
    EXPECT_EQ(CountOnTable(kStele), 0);
    EXPECT_TRUE(Entities().LiveParents().empty());
    Frames(1);
}
TEST_F(BoardTest, ASelfProducingCardProducesOnItsOwnUntilUsedUp) {
    BasicEntity& producer = Make(kArray);
    // Its face counts down the uses left; other cards show no count.
    EXPECT_EQ(producer.face.T_uses->text, "2次");
    EXPECT_TRUE(producer.face.g_uses->ActiveSelf());
    EXPECT_FALSE(Make(kA, {4, 0}).face.g_uses->ActiveSelf());
    Frames(51 * kFramesPerTick);
    EXPECT_EQ(CountOnTable(kProductXX), 1);
    EXPECT_EQ(producer.face.T_uses->text, "1次");
    EXPECT_EQ(CountOnTable(kArray), 1);
    Frames(51 * kFramesPerTick);
    EXPECT_EQ(CountOnTable(kProductXX), 2);
    EXPECT_EQ(CountOnTable(kArray), 0);
}

} // namespace
