#include "TableFixture.h"

#include "board/EntityInfo.h"
#include "data/GameIds.h"

namespace {

using TaskHookTest = TableTest;

TEST_F(TaskHookTest, MakingACardCompletesEveryTaskNamingItOnce) {
    Make(kA);
    EXPECT_TRUE(UserData().overTaskid.empty());
    Make(kProductAB);
    // The second copy must add nothing: two cards that both name tasks 120 and 121 still leave
    // each id in the list once.
    Make(kProductAB);
    EXPECT_EQ(UserData().overTaskid, (std::vector<int>{120, 121}));
}

TEST_F(TaskHookTest, CardsDealtFromAPackCompleteNoTask) {
    BagEntity row;
    row.itemID = kProductAB;
    Controll().InitGood(row, *scene.table);
    EXPECT_EQ(CountOnTable(kProductAB), 1);
    EXPECT_TRUE(UserData().overTaskid.empty());
}

} // namespace

namespace {

// The rules only announce a craft begun; the task it completes is decided in one place.
TEST_F(TaskHookTest, ACraftOrProductionBegunCompletesTheTaskItsRowIsNamedFor) {
    // The last case pairs a producer's number with compose1, so a match on the number alone,
    // without the state, would fail here.
    const struct {
        const char* name;
        EntityState state;
        int row;
        std::vector<int> tasks;
    } cases[] = {
        {"the fabricator recipe", EntityState::compose2, kFabricatorRecipe, {kTaskStartFabricator}},
        {"another special recipe", EntityState::compose2, kFabricatorRecipe + 1, {}},
        {"the first producer, worked", EntityState::output, kFirstWorkedProducer, {kTaskWorkFirstProducer}},
        {"the second producer, worked", EntityState::output, kSecondWorkedProducer, {kTaskWorkSecondProducer}},
        {"a recipe with the producer's number", EntityState::compose1, kFirstWorkedProducer, {}},
    };
    ParentEntity& stack = Stack({kHuman, kA});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player record, so an id left from the case before would spoil the
        // comparison.
        UserData().overTaskid.clear();
        EntityInfo info;
        info.EntityState = c.state;
        if (c.state == EntityState::compose2) {
            auto row = std::make_shared<Compose2Entity>();
            row->ID = c.row;
            info.D_Compose2Entity = row;
        } else if (c.state == EntityState::output) {
            auto row = std::make_shared<OutputEntity>();
            row->ID = c.row;
            info.D_outputEntity = row;
        } else {
            auto row = std::make_shared<Compose1Entity>();
            row->ID = c.row;
            info.D_Compose1Entity = row;
        }
        // Calling the callback directly keeps real recipes and their running time out of the test.
        Entities().craftBegun(stack, info);
        EXPECT_EQ(UserData().overTaskid, c.tasks);
    }
}

} // namespace

namespace {

// A card dealt from a pack completes nothing; continuing the run must not count it as made then.
TEST_F(TaskHookTest, ContinuingARunCompletesNoTask) {
    BagEntity row;
    row.itemID = kProductAB;
    Controll().InitGood(row, *scene.table);
    Stack({kHuman, kA});
    Data().SaveUserData();

    ReloadRun();

    EXPECT_EQ(CountOnTable(kProductAB), 1);
    EXPECT_TRUE(UserData().overTaskid.empty());
}

} // namespace
