#include "TableFixture.h"

#include "board/OutputManager.h"

#include <string>

namespace {

TEST_F(TableTest, TrainingIsKeptWhenTheRunIsContinued) {
    Stack({kFood, kHuman});
    Frames(31 * kFramesPerTick);
    ASSERT_EQ(FindCard(kHuman)->D_MaxHp, 10);
    ReloadRun();
    EXPECT_EQ(FindCard(kHuman)->D_hp, 10);
    EXPECT_EQ(FindCard(kHuman)->D_MaxHp, 10);
}

// Two steles on top match the instant recipe, but the whole column does not: built from a list, the
// column must come out whole, every card in it and in its saved group.
TEST_F(TableTest, AColumnWhoseTopCardsMatchAnInstantRecipeIsBuiltWhole) {
    const std::vector<int> column = {kStele, kStele, kA};
    const auto expectWhole = [&](const char* how) {
        SCOPED_TRACE(how);
        ExpectConsistent();
        ASSERT_EQ(Entities().LiveParents().size(), 1u);
        EXPECT_EQ(Ids(*Entities().LiveParents().front()), column);
        EXPECT_EQ(SavedGroups(), (std::vector<std::vector<int>>{column}));
        EXPECT_EQ(CountOnTable(kInstant), 0);
    };

    // From a saved group.
    auto group = std::make_shared<InfoGroup>();
    for (const int id : column) {
        group->push_back(std::make_shared<BasicEntityInfo>(BasicEntityInfo{.ID = id}));
    }
    UserData().AddGroup(group);
    Controll().Init();
    expectWhole("a saved group");
    Data().SaveUserData();
    ReloadRun();
    expectWhole("after a reload");

    // From the lower part of a split: [B, stele, stele, A] cut at the first stele.
    Entities().Dispose();
    Frames(1);
    ParentEntity& upper = Stack({kB, kStele});
    Entities().ItemsParentMerge(upper, Stack({kStele, kA}, {3, 0}));
    ASSERT_EQ(Ids(upper), (std::vector<int>{kB, kStele, kStele, kA}));
    Entities().SplitParentEntity(upper, *upper.Childrens[1]);
    ExpectConsistent();
    EXPECT_EQ(CountOnTable(kB), 1);
    ASSERT_NE(FindCard(kA), nullptr);
    ASSERT_NE(FindCard(kA)->ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(*FindCard(kA)->ParentEntityInfo()), column);
    EXPECT_EQ(CountOnTable(kInstant), 0);
}

// A craft goes on where it was when the run was saved: the field's harvest of 21 ticks, saved after
// 15, yields 6 ticks into the continued run.
TEST_F(TableTest, ACraftGoesOnFromWhereItWasSavedWhenTheRunIsContinued) {
    Stack({kField, kHuman});
    Frames(15 * kFramesPerTick);
    ASSERT_EQ(CountOnTable(kOre), 0);
    ASSERT_TRUE(Data().SaveUserData());
    ReloadRun();
    Frames(7 * kFramesPerTick);
    EXPECT_EQ(CountOnTable(kOre), 1);

    // A stack that no longer makes what it made (the tables changed) starts its craft afresh.
    Frames(15 * kFramesPerTick);
    ASSERT_TRUE(Data().SaveUserData());
    std::string kept = store->GetString(DataManager::kTableKey);
    kept.replace(kept.find("\"row\":"), 6, "\"row\":9");
    store->SetString(std::string(DataManager::kTableKey), kept);
    ReloadRun();
    Frames(7 * kFramesPerTick);
    EXPECT_EQ(CountOnTable(kOre), 1);
    Frames(15 * kFramesPerTick);
    EXPECT_EQ(CountOnTable(kOre), 2);
}

TEST_F(TableTest, AProducerWearsOutOverASaveAndReload) {
    ParentEntity& stack = Stack({kField, kHuman});
    const int cycle = 21 * kFramesPerTick;
    Frames(cycle);
    ASSERT_EQ(CountOnTable(kOre), 1);
    ASSERT_EQ(stack.GetTopParent()->basicEntityInfo->overTime, 1);

    ReloadRun();
    ASSERT_EQ(CountOnTable(kField), 1);

    Frames(cycle);
    EXPECT_EQ(CountOnTable(kField), 1);
    Frames(cycle);
    EXPECT_EQ(CountOnTable(kField), 0) << "the field is used up after its third harvest";
    EXPECT_EQ(CountOnTable(kOre), 3);
    EXPECT_EQ(OutputManager::Instance()->TrackedCount(), 0u);
}

} // namespace
