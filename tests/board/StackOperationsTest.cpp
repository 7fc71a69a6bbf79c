#include "BoardFixture.h"

#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"

namespace {

using Groups = std::vector<std::vector<int>>;

engine::Vec2 ColliderSize(const BasicEntity& card) {
    return card.gameObject().GetComponent<engine::BoxCollider2D>()->GetSize();
}
engine::Vec2 ColliderOffset(const BasicEntity& card) {
    return card.gameObject().GetComponent<engine::BoxCollider2D>()->GetOffset();
}

TEST_F(BoardTest, TheTopCardsColliderCoversTheWholeColumn) {
    struct Case {
        std::vector<int> cards;
        engine::Vec2 size;
        engine::Vec2 offset;
    };
    // A lone card is 1.3 high. Each card below it adds 0.25 to the height and moves the centre
    // down by half of that, which keeps the upper edge in place: for three cards 1.3 + 0.5 = 1.8,
    // offset -0.25, and the edge stays at 0.9 - 0.25 = 0.65, as for a lone card.
    const Case cases[] = {
        {{kA, kB}, {1.1f, 1.55f}, {0, -0.125f}},
        {{kA, kB, kA}, {1.1f, 1.8f}, {0, -0.25f}},
        {{kA, kB, kA, kB}, {1.1f, 2.05f}, {0, -0.375f}},
    };
    for (const Case& c : cases) {
        ParentEntity& stack = Stack(c.cards);
        BasicEntity& top = *stack.GetTopParent();
        EXPECT_NEAR(ColliderSize(top).y, c.size.y, 1e-5f) << c.cards.size() << " cards";
        EXPECT_NEAR(ColliderOffset(top).y, c.offset.y, 1e-5f) << c.cards.size() << " cards";
        ExpectConsistent();
        // Splitting it back to one card gives the top card a lone card's collider again.
        Entities().SplitParentEntity(stack, *stack.Childrens[1]);
        EXPECT_NEAR(ColliderSize(top).y, 1.3f, 1e-5f);
        EXPECT_NEAR(ColliderOffset(top).y, 0, 1e-5f);
        ExpectConsistent();
    }
}

TEST_F(BoardTest, DraggingFromInsideAStackSplitsItAtTheGrabbedCard) {
    struct Case {
        int grabbed;
        Groups groups;
    };
    // The grabbed card takes everything below it along, so index 0 moves the whole stack and
    // leaves nothing behind.
    const Case cases[] = {
        {0, {{kA, kB, kX}}},
        {1, {{kA}, {kB, kX}}},
        {2, {{kA, kB}, {kX}}},
    };
    for (const Case& c : cases) {
        // Cards left from the previous case would show up in SavedGroups.
        Entities().Dispose();
        ParentEntity& stack = Stack({kA, kB, kX});
        BasicEntity& grabbed = *stack.Childrens[static_cast<std::size_t>(c.grabbed)];

        Entities().SplitParentEntity(stack, grabbed);

        EXPECT_EQ(SavedGroups(), c.groups) << "grabbed card " << c.grabbed;
        EXPECT_EQ(grabbed.gameObject().tag, "normal");
        ExpectConsistent();
    }
}

TEST_F(BoardTest, TakingOneCardOutLeavesThreePiecesAndTheirGroups) {
    ParentEntity& stack = Stack({kA, kB, kX, kHerb});
    BasicEntity& b = *stack.Childrens[1];
    EXPECT_EQ(SavedGroups(), (Groups{{kA, kB, kX, kHerb}}));

    Entities().SplitOneBasicEntity(b);

    // The cards above keep their place as a group, those below form the next one, and the card
    // taken out comes last.
    EXPECT_EQ(SavedGroups(), (Groups{{kA}, {kX, kHerb}, {kB}}));
    // A lone ordinary card has no stack object, and its layer differs from the Parent layer of a
    // card that heads a stack.
    EXPECT_EQ(b.ParentEntityInfo(), nullptr);
    EXPECT_EQ(b.gameObject().layer, engine::Layer::GameCollider);
    ExpectConsistent();
}

TEST_F(BoardTest, TakingOutALowerCardKeepsTheRunningCraft) {
    // With two humans, removing the lower one still leaves a worker, so the same recipe goes on
    // matching.
    ParentEntity& stack = Stack({kA, kB, kHuman, kHuman});
    ASSERT_EQ(stack.NowEntityInfo()->EntityState, EntityState::compose1);
    Frames(60);
    // Keeping the timer itself, not just its time, lets the test tell a craft that went on from
    // one that was restarted.
    const auto timer = stack.NowEntityInfo()->RateInfo;
    const float left = timer->leavetime;

    Entities().SplitOneBasicEntity(*stack.Childrens[3]);

    EXPECT_EQ(stack.NowEntityInfo()->RateInfo, timer);
    EXPECT_EQ(timer->leavetime, left);
    // An unchanged time could also mean a stalled craft, so further frames must bring it down.
    Frames(12);
    EXPECT_LT(timer->leavetime, left);
}

TEST_F(BoardTest, DroppingAStackOnALoneCardPutsThatCardOnTop) {
    BasicEntity& a = Make(kA, {-3, 0});
    ParentEntity& dropped = Stack({kX, kB});
    // IsDisposed turns true at once, but the Ref is empty only after a frame. The plain reference
    // must therefore be read before that frame, and only the Ref after it.
    engine::Ref<ParentEntity> droppedRef = dropped;

    ParentEntity& joined = Entities().BasicUnderParent(a, dropped);

    EXPECT_EQ(Ids(joined), (std::vector<int>{kA, kX, kB}));
    EXPECT_EQ(SavedGroups(), (Groups{{kA, kX, kB}}));
    EXPECT_TRUE(dropped.IsDisposed());
    Frames(1);
    EXPECT_FALSE(droppedRef);
    // The dropped stack's top no longer covers a column: split off alone it is one card's size.
    Entities().SplitOneBasicEntity(*joined.Childrens[1]);
    ExpectConsistent();
}

TEST_F(BoardTest, MergingACraftingStackStopsItsCraftAndEvaluatesAfresh) {
    // The recipe compares the tail X, X, so the A on top plays no part. After the merge the tail
    // is the same, and the same recipe matches again.
    ParentEntity& crafting = Stack({kA, kX, kX}, {4, 0});
    ASSERT_EQ(crafting.NowEntityInfo()->EntityState, EntityState::compose1);
    // Lets the craft lose some time, so that a timer carried over into the merged stack would
    // show.
    Frames(30);
    BasicEntity& craftingTop = *crafting.GetTopParent();
    ASSERT_TRUE(craftingTop.face.LoadingVisible());
    ParentEntity& target = Stack({kB, kHerb});

    Entities().ItemsParentMerge(target, crafting);

    EXPECT_FALSE(craftingTop.face.LoadingVisible());
    EXPECT_EQ(Ids(target), (std::vector<int>{kB, kHerb, kA, kX, kX}));
    // The lowest two are X and X again: the craft starts from its full time.
    EXPECT_EQ(target.NowEntityInfo()->EntityState, EntityState::compose1);
    // No frame runs between the merge and this reading, so 2.9 is the time a newly started craft
    // holds.
    EXPECT_NEAR(target.NowEntityInfo()->RateInfo->leavetime, 2.9f, 1e-4f);
    ExpectConsistent();
}

TEST_F(BoardTest, ConsumingCardsTakesTheLowestEqualOnes) {
    ParentEntity& stack = Stack({kA, kB, kA, kA});
    const auto before = Ids(stack);
    // A list of 0 stands for no cards, not for a card with ID 0.
    stack.DeleteGoodIcons(*IdList::Read("0"));
    EXPECT_EQ(Ids(stack), before);

    // Two cards of ID 100 go, counted from the bottom: indices 3 and 2. The A on top survives
    // although it is equal to them.
    stack.DeleteGoodIcons(*IdList::Read("100|100"));
    EXPECT_EQ(Ids(stack), (std::vector<int>{kA, kB}));
    EXPECT_EQ(CountOnTable(kA), 1);
    BasicEntity& lowest = *stack.Childrens[1];
    // The card that is now lowest must still hang from the top card's childTrans.
    EXPECT_EQ(lowest.gameObject().Parent(), stack.GetTopParent()->childTrans.Get());
}

TEST_F(BoardTest, ASelfProducingCardIsAStackOfItsOwnWhenMade) {
    BasicEntity& array = Make(kArray);
    ASSERT_NE(array.ParentEntityInfo(), nullptr);
    EXPECT_EQ(array.ParentEntityInfo()->NowEntityInfo()->EntityState, EntityState::output);
    EXPECT_EQ(array.gameObject().layer, engine::Layer::Parent);
    ExpectConsistent();
}

// Whichever way a stack comes apart, a self-producing card keeps producing: it ends in a stack.
TEST_F(BoardTest, ASelfProducingCardLeftAloneBySplitsKeepsAStackOfItsOwn) {
    enum class Way { Drag, TakeOut, Sell };
    struct Case {
        const char* how;
        std::vector<int> stack;
        int taken;
        Way way;
    };
    // The index counts from the top and names the card that is moved, which is the array in some
    // cases and its neighbour in others.
    for (const Case& c : {Case{"the card below it dragged away", {kArray, kA}, 1, Way::Drag},
                          Case{"the card below it taken out", {kArray, kA}, 1, Way::TakeOut},
                          Case{"it dragged away from under a card", {kA, kArray}, 1, Way::Drag},
                          Case{"the card above it taken out", {kA, kArray}, 0, Way::TakeOut},
                          Case{"it put on the sell zone from under a card", {kA, kArray}, 1, Way::Sell},
                          Case{"it put on the sell zone from the middle", {kA, kArray, kB}, 1, Way::Sell}}) {
        SCOPED_TRACE(c.how);
        Entities().Dispose();
        Frames(1);
        ParentEntity& stack = Stack(c.stack);
        BasicEntity& taken = *stack.Childrens[static_cast<std::size_t>(c.taken)];
        switch (c.way) {
        case Way::Drag:
            Entities().SplitParentEntity(stack, taken);
            break;
        case Way::TakeOut:
            Entities().SplitOneBasicEntity(taken);
            break;
        case Way::Sell:
            // Selling the array must leave it on the table, since the lookup below still has to
            // find it.
            taken.Sell();
            break;
        }
        ExpectConsistent();
        const BasicEntity* array = FindCard(kArray);
        // These assertions leave the test at the first failure, which protects the dereferences
        // after them.
        ASSERT_NE(array, nullptr);
        ASSERT_NE(array->ParentEntityInfo(), nullptr);
        EXPECT_EQ(array->ParentEntityInfo()->NowEntityInfo()->EntityState, EntityState::output);
    }
}

} // namespace
