#include "CaseNames.h"
#include "HudFixture.h"

#include "board/ParentEntity.h"
#include "data/MemoryContent.h"
#include "flow/Foresight.h"

namespace {

struct Hunger {
    int humans;
    int food;
    int ration;
    int hungry;
};

void PrintTo(const Hunger& h, std::ostream* out) {
    *out << h.humans << " humans, " << h.food << " food, ration " << h.ration;
}

class HungerCount : public testing::TestWithParam<Hunger> {};

TEST_P(HungerCount, FeedsWholeRationsOnly) {
    const Hunger h = GetParam();
    EXPECT_EQ(HumansGoingHungry(h.humans, h.food, h.ration), h.hungry);
}

INSTANTIATE_TEST_SUITE_P(Rations, HungerCount,
                         testing::Values(Hunger{3, 6, 3, 1}, Hunger{3, 8, 3, 1}, Hunger{3, 9, 3, 0}, Hunger{3, 0, 3, 3},
                                         Hunger{2, 0, 0, 0}, Hunger{0, 5, 3, 0}, Hunger{4, -2, 1, 4}),
                         testing_cases::ByLabel());

class ForesightTest : public HudTest {
protected:
    /// One year of 60 s at the given ration.
    void UseRation(int ration) {
        MemoryContent content = MemoryContent::FromFixture("board/tables");
        content.Sheet("Year") = "ID,year,time,card,satiety,tradingRowTimes,godTimes,godID\n";
        content.AppendRow("Year", "1,1;99999,60,50," + std::to_string(ration) + ",0,0,0");
        const auto loaded = Data().LoadTables(content);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message();
    }

    std::string Warning() { return Hud().hungerTips->ActiveInHierarchy() ? Hud().hungerText->text : std::string(); }
};

TEST_F(ForesightTest, TheHungerWarningComesTwentySecondsBeforeTheYearEndWithHowManyGoHungry) {
    UseRation(3);
    for (int i = 0; i < 3; ++i) {
        Make(kHuman, {-4.0f + 2.0f * static_cast<float>(i), 1});
    }
    Make(kFood, {3, -1}).D_attack = 4;
    Make(kFood, {4, -1}).D_attack = 3;
    UserData().yearTime = 22;
    Seconds(1);
    EXPECT_EQ(Warning(), "") << "21 s before the year end is too early";
    Seconds(1);
    EXPECT_EQ(Warning(), "食物不够：年末将有1名弟子挨饿");
    EXPECT_EQ(Hud().goodNum1->text, "<color=#C83434>需9/有7</color>");

    Make(kFood, {5, -1}).D_attack = 2;
    Seconds(1);
    EXPECT_EQ(Warning(), "") << "food for all three";
}

TEST_F(ForesightTest, AHumanIdleForTenSecondsIsMarkedAndWorkClearsIt) {
    BasicEntity& idle = Make(kHuman, {-4, 1});
    ParentEntity& working = Stack({kField, kHuman}, {3, 1});
    BasicEntity& worker = *working.Childrens.back();
    Seconds(9.8);
    EXPECT_EQ(idle.face.Marker(), CardMarker::None);
    Seconds(0.3);
    EXPECT_EQ(idle.face.Marker(), CardMarker::Idle);
    EXPECT_TRUE(idle.face.g_marker->ActiveSelf());
    EXPECT_EQ(idle.face.T_marker->text, "闲");
    EXPECT_EQ(worker.face.Marker(), CardMarker::None) << "a human working a producer is not idle";

    // Only the fight's state matters here, so the board check that a fighter lies on its layer is left out.
    idle.basicState = BasicState::attack;
    runner.Frames(1);
    EXPECT_EQ(idle.face.Marker(), CardMarker::None) << "a fighter is not idle, and its count starts again";
    idle.basicState = BasicState::normal;
    runner.Seconds(5);
    EXPECT_EQ(idle.face.Marker(), CardMarker::None);
}

TEST_F(ForesightTest, AProducerOnItsLastUseIsMarked) {
    BasicEntity& field = Make(kField, {3, 1});
    Frames(1);
    EXPECT_EQ(field.face.Marker(), CardMarker::None);
    field.basicEntityInfo->overTime = 2; // three uses in all
    Frames(1);
    EXPECT_EQ(field.face.Marker(), CardMarker::LastUse);
    EXPECT_EQ(field.face.T_marker->text, "末");
    EXPECT_STREQ(Foresight::MarkerName(field.face.Marker()), "lastUse");
}

} // namespace
