#include "BoardFixture.h"

namespace {

using TaskHookTest = BoardTest;

TEST_F(TaskHookTest, MakingACardCompletesEveryTaskNamingItOnce) {
    Make(kA);
    EXPECT_TRUE(UserData().overTaskid.empty());
    Make(kProductAB);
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
