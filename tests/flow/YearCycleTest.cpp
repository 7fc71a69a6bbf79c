#include "TableFixture.h"

#include "board/BoardData.h"
#include "data/MemoryContent.h"
#include "flow/year/YearCycle.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr int kVisitor = kB;

class YearCycleTest : public TableTest {
protected:
    /// Replaces the year rows (`ID,year,time,card,satiety,tradingRowTimes,godTimes,godID`) and adds the
    /// trader card, which the board tables do not have.
    void UseYears(const std::vector<std::string>& rows) {
        MemoryContent content = MemoryContent::FromFixture("board/tables");
        content.Sheet("Year") = "ID,year,time,card,satiety,tradingRowTimes,godTimes,godID\n";
        for (const auto& row : rows) {
            content.AppendRow("Year", row);
        }
        content.AppendRow("Item", "1004,2,行商,来换货的商人,trader,1,0,0");
        const auto loaded = Data().LoadTables(content);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message();
    }

    /// The year's countdown has run out: the HUD freezes the game and starts the year end.
    void EndYear() {
        // The order follows the game: time stands still and the flag is up before the routine
        // takes its first step.
        runner.GetScene().GetTime().timeScale = 0;
        Controll().isYearChange = true;
        runner.GetScene().GetRoutines().Start(Controll(), Controll().UpdateYear());
    }

    // Turns seconds into a number of frames, so it moves on even while timeScale is 0, as it is
    // during a year end.
    void RealSeconds(float seconds) { Frames(engine::HeadlessRunner::FramesIn(seconds)); }

    /// Time for a year end with `humans` humans to feed them all and decide, and for a new year to begin.
    void SettleYear(int humans) { RealSeconds(0.5f * static_cast<float>(humans) + 0.5f); }

    // A food card keeps the amount it still holds in D_attack, which is why the amount is set
    // through the attack value and read back the same way in FoodLeft.
    BasicEntity& Food(int holds, engine::Vec2 at) {
        BasicEntity& food = Make(kFood, at);
        food.SetD_attackValue(holds);
        return food;
    }

    // Lists what each food card still holds, in GoodIcons order. A card eaten up is missing from
    // the result rather than listed as 0, and empty entries are skipped.
    std::vector<int> FoodLeft() {
        std::vector<int> left;
        for (const auto& card : Entities().GoodIcons) {
            if (card && card->ItemId() == kFood) {
                left.push_back(card->D_attack);
            }
        }
        return left;
    }

    // Counts lines equal to the whole text, so a line that merely contains it does not count.
    static long Logged(const std::vector<std::string>& log, const std::string& line) {
        return std::ranges::count(log, line);
    }
};

// The later human is served first. With food 2 and 5 and a ration of 3 he takes the 2 and 1 of the
// 5, leaving 4; the earlier one takes 3 and leaves 1. With a single food of 4 the later one leaves
// 1, which is too little for the earlier one, so he dies and that 1 stays on the table uneaten.
TEST_F(YearCycleTest, HumansEatFromTheLastToTheFirstAndAHumanWithTooLittleFoodDies) {
    struct Case {
        const char* name;
        int satiety;
        std::vector<int> food;
        std::vector<int> foodLeft;
        bool earlierHumanDies;
    };
    const Case cases[] = {
        {"food 2 and 5, ration 3: the later human eats 2 and 1, the earlier 3", 3, {2, 5}, {1}, false},
        {"one food of 4, ration 3: the earlier human finds 1 and dies", 3, {4}, {1}, true},
        {"ration 0: no food is touched", 0, {2, 5}, {2, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the cards of the case before and starts a new run, so that the year counts from
        // 1 again and killHuman is expected to hold just this case's dead.
        Entities().Dispose();
        Frames(1);
        Data().StartNewRun();
        // The year column holds a first and a last year, here 1 to 99999, so this one row serves
        // each year the test reaches.
        UseYears({"1,1;99999,120,30," + std::to_string(c.satiety) + ",0,0,0"});
        BasicEntity& earlier = Make(kHuman, {-4, 0});
        // Noted now, because in the second case this card is gone by the time its place of death
        // is compared.
        const engine::Vec3 earlierAt = earlier.gameObject().GetPosition();
        Make(kHuman, {4, 0});
        for (std::size_t i = 0; i < c.food.size(); ++i) {
            Food(c.food[i], {-1.5f + 2.5f * static_cast<float>(i), 2});
        }
        engine::Log::TakeRecent();

        EndYear();
        SettleYear(2);

        EXPECT_EQ(FoodLeft(), c.foodLeft);
        EXPECT_EQ(CountOnTable(kHuman), c.earlierHumanDies ? 1 : 2);
        // Must stop the test on a mismatch, because the first entry is read right below.
        ASSERT_EQ(Controll().killHuman.size(), c.earlierHumanDies ? 1u : 0u);
        if (c.earlierHumanDies) {
            EXPECT_EQ(Controll().killHuman[0]._humanPosition.x, earlierAt.x);
        }
        EXPECT_EQ(UserData().year, 2) << "a human is left and the table is within the limit";
        EXPECT_FALSE(Controll().isYearChange);
        EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
        const auto log = engine::Log::TakeRecent();
        // The line is expected once for each human who got his full ration, so a starved human
        // adds none, while a ration of 0 still logs it for both.
        EXPECT_EQ(Logged(log, "需要消耗的食物数量:" + std::to_string(c.satiety)), c.earlierHumanDies ? 1 : 2);
    }
}

// One human and eleven stones make 12 cards against a limit of 10. The first sale leaves 11, which
// still blocks the year; the second leaves 10, which is allowed, so the limit itself counts as
// within.
TEST_F(YearCycleTest, AYearEndOverTheCardLimitWaitsUntilTheSaleThatReachesIt) {
    UseYears({"1,1;99999,90,10,0,0,0,0"});
    Make(kHuman, {-4, 0});
    std::vector<BasicEntity*> stones;
    for (int i = 0; i < 11; ++i) {
        // Spreads the stones 0.6 apart in two rows, at heights 2 and -2 by turns, so neighbours in
        // the list do not lie side by side.
        stones.push_back(&Make(kA, {-3.0f + 0.6f * static_cast<float>(i), (i % 2 == 0) ? 2.0f : -2.0f}));
    }
    engine::Log::TakeRecent();

    EndYear();
    SettleYear(1);
    auto log = engine::Log::TakeRecent();
    EXPECT_EQ(Logged(log, "卡牌数量不足"), 1);
    EXPECT_EQ(Logged(log, "CardEndView.ShowView"), 1);
    EXPECT_EQ(UserData().year, 1);
    // While the table is over the limit the year end stays open, so the flag must remain set for
    // the sales that follow.
    EXPECT_TRUE(Controll().isYearChange);

    stones[0]->Sell();
    RealSeconds(1);
    log = engine::Log::TakeRecent();
    // The tip names how many cards must still go: 11 on the table less the limit of 10 gives 1.
    EXPECT_EQ(Logged(log, "GameView.cardTips: 出售<color=red>1</color>张卡牌后可继续"), 1);
    EXPECT_EQ(UserData().year, 1) << "one card is still over the limit";

    stones[1]->Sell();
    RealSeconds(0.5f);
    EXPECT_EQ(UserData().year, 2);
    EXPECT_FALSE(Controll().isYearChange);
    // Both times come from the row's time column, 90, which differs from the 120 used when a year
    // has no row.
    EXPECT_EQ(UserData().yearTime, 90);
    EXPECT_EQ(UserData().nowYearAllTime, 90);
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 1);
}

TEST_F(YearCycleTest, WhenEveryHumanStarvesTheDeadWaitForRevivalAndComeBackToTheCardLimitTest) {
    // A ration of 1 with no food on the table starves both humans, and a limit of 1 makes the two
    // of them too many once revived.
    UseYears({"1,1;99999,120,1,1,0,0,0"});
    BasicEntity& first = Make(kHuman, {-3, 0});
    // Gives the first human values of his own, so he can be told from the other after revival and
    // his attack and maximum health are seen to be kept.
    first.SetMaxValue(4, 9);
    Make(kHuman, {3, 1});
    engine::Log::TakeRecent();

    EndYear();
    SettleYear(2);

    auto log = engine::Log::TakeRecent();
    EXPECT_EQ(Logged(log, "人类死完了"), 1);
    EXPECT_GE(Logged(log, "HumanEndView.ShowView"), 1);
    // With dead humans waiting for revival, the view for them opens and the one that ends the game
    // must not.
    EXPECT_EQ(Logged(log, "GameEndView.ShowView"), 0);
    ASSERT_EQ(Controll().killHuman.size(), 2u);
    EXPECT_EQ(CountOnTable(kHuman), 0);

    Controll().RecoverHuman();
    // Revival by itself does not take the year end further; this call goes back to the card limit
    // test, which now finds two cards against a limit of one.
    Controll().GetCanNextYear();
    Frames(1);

    EXPECT_TRUE(Controll().killHuman.empty());
    ASSERT_EQ(CountOnTable(kHuman), 2);
    const BasicEntity* revived = FindCard(kHuman);
    EXPECT_NEAR(revived->gameObject().GetPosition().x, 3, 1e-4f) << "the later human fell first and comes back first";
    const auto strong = std::ranges::find_if(Entities().GoodIcons, [](const auto& card) { return card->D_MaxHp == 9; });
    ASSERT_NE(strong, Entities().GoodIcons.end());
    EXPECT_EQ((*strong)->D_attack, 4);
    EXPECT_NEAR((*strong)->gameObject().GetPosition().x, -3, 1e-4f);
    log = engine::Log::TakeRecent();
    EXPECT_EQ(Logged(log, "CardEndView.ShowView"), 1) << "two humans on a table that allows one card";
}

TEST_F(YearCycleTest, TradersAndVisitorsComeInTheYearsTheirIntervalsDivide) {
    struct Case {
        int fromYear;
        int traders;
        int visitors;
    };
    for (const Case c : {Case{9, 1, 0}, Case{14, 1, 1}}) {
        SCOPED_TRACE(c.fromYear + 1);
        Entities().Dispose();
        Frames(1);
        Data().StartNewRun();
        UseYears({"1,1;99999,120,30,1,5,3," + std::to_string(kVisitor)});
        UserData().year = c.fromYear;

        runner.GetScene().GetRoutines().Start(Controll(), Controll().NextYear());
        Frames(2);

        EXPECT_EQ(UserData().year, c.fromYear + 1);
        EXPECT_EQ(CountOnTable(1004), c.traders);
        EXPECT_EQ(CountOnTable(kVisitor), c.visitors);
        const auto& spots = Controll().tradingpos;
        for (const int arrival : {1004, kVisitor}) {
            if (const BasicEntity* card = FindCard(arrival)) {
                const engine::Vec3 at = card->gameObject().GetPosition();
                const auto spot = std::ranges::find_if(
                    spots, [at](const auto& p) { return engine::Distance(p->GetPosition(), at) < 1e-4f; });
                ASSERT_NE(spot, spots.end()) << arrival << " is not at a trading position";
                EXPECT_NE(spot, spots.end() - 1) << "the last trading position is never taken";
            }
        }
    }
}

TEST_F(YearCycleTest, ACraftInterruptedByTheYearEndStartsOverFromItsFullTime) {
    UseYears({"1,1;99999,120,30,0,0,0,0"});
    ParentEntity& stack = Stack({kA, kB, kHuman});
    const float fullTime = stack.NowEntityInfo()->RateInfo->allneedtime;
    // Runs four fifths of the craft, so about 0.2 of the time remains. A craft that went on after
    // the year end instead of starting over would then show far less than the full time below.
    Frames(engine::HeadlessRunner::FramesIn(0.8f * fullTime));
    ASSERT_LT(stack.NowEntityInfo()->RateInfo->leavetime, 0.3f * fullTime);

    EndYear();
    Frames(1);
    EXPECT_EQ(stack.NowEntityInfo()->EntityState, EntityState::normal) << "the year end stops every craft";
    // Steps one frame at a time and stops as soon as the year changes. Waiting a fixed time would
    // let the restarted craft run on and drop below the 0.2 tolerance. The bound of 120 frames
    // keeps a stuck year end from hanging the test.
    for (int frame = 0; frame < 120 && UserData().year == 1; ++frame) {
        Frames(1);
    }

    ASSERT_EQ(UserData().year, 2);
    EXPECT_EQ(stack.NowEntityInfo()->EntityState, EntityState::compose1);
    EXPECT_NEAR(stack.NowEntityInfo()->RateInfo->leavetime, fullTime, 0.2f);
    EXPECT_EQ(CountOnTable(kProductAB), 0);
}

TEST_F(YearCycleTest, YearsWithoutARowUseTheDefaultLengthRationAndLimit) {
    // The row covers year 1 alone, so year 2, set next, finds no row and falls back on the
    // defaults.
    UseYears({"1,1;1,60,30,0,0,0,0"});
    UserData().year = 2;
    Make(kHuman, {-4, 0});
    Food(1, {-2, 2});
    // With the human and the food this makes 11 cards, one over the default limit. The year can go
    // on because the meal comes before the count and removes the food.
    for (int i = 0; i < 9; ++i) {
        Make(kA, {-1.0f + 0.6f * static_cast<float>(i), -2});
    }
    engine::Log::TakeRecent();

    EndYear();
    SettleYear(1);

    EXPECT_TRUE(FoodLeft().empty()) << "the default ration of 1 eats the one food";
    EXPECT_EQ(UserData().year, 3) << "ten cards are within the default limit of 10";
    EXPECT_EQ(UserData().yearTime, 120);
    // The new year is 3, which neither 10 nor 5 divides, so no trader and no default visitor may
    // appear.
    EXPECT_EQ(CountOnTable(1004) + CountOnTable(5), 0) << "traders every 10th year and visitors every 5th";
}

TEST_F(YearCycleTest, FoodStackedByThePlayerOnItsWayToTheHumanIsStillEatenCleanly) {
    UseYears({"1,1;99999,120,30,1,0,0,0"});
    BasicEntity& human = Make(kHuman, {-4, 0});
    BasicEntity& food = Food(1, {4, 0});
    // A Ref can be asked later whether the card still exists, which a plain reference cannot tell.
    const engine::Ref<BasicEntity> humanRef = human;

    EndYear();
    // The pointer works while the game stands still: the food is put on the human as it moves to him.
    for (int frame = 0; frame < 120 && food.gameObject().GetPosition().x == 4; ++frame) {
        runner.Frames(1);
    }
    ASSERT_NE(food.gameObject().GetPosition().x, 4) << "the food never moved to the human";
    Entities().SetOneBasicEntityToParent(food, human);
    SettleYear(1);

    ASSERT_TRUE(humanRef);
    // Once the food is eaten the human must stand alone again and not stay in a stack of one.
    EXPECT_EQ(humanRef->ParentEntityInfo(), nullptr);
    EXPECT_TRUE(FoodLeft().empty());
    EXPECT_EQ(UserData().year, 2);
    ExpectConsistent();
}

TEST_F(YearCycleTest, FoodPutUnderAnotherOnItsWayToTheHumanHangsInThatStack) {
    UseYears({"1,1;99999,120,30,1,0,0,0"});
    Make(kHuman, {-4, 0});
    // Holding 3 against a ration of 1, this card outlasts the meal, so it still has a place in a
    // stack afterwards.
    BasicEntity& food = Food(3, {4, 0});
    BasicEntity& other = Food(1, {4, 2.5f});

    EndYear();
    for (int frame = 0; frame < 120 && food.gameObject().GetPosition().x == 4; ++frame) {
        runner.Frames(1);
    }
    ASSERT_NE(food.gameObject().GetPosition().x, 4) << "the food never moved to the human";
    // Eaten only in part, the food stays; the player puts it under a card of its kind on its way.
    Entities().SetOneBasicEntityToParent(other, food);
    // Gives the meal time to finish, since what it does with the card at its end could pull it out
    // of the player's stack.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(food.ParentEntityInfo(), other.ParentEntityInfo());
}

} // namespace

namespace {

// A sale tests the card limit again and may start the new year by itself. Here the table is within
// the limit all along, so the sale and the end of the meal could each move the year on, giving 3
// instead of 2.
TEST_F(YearCycleTest, ASaleWhileTheHumansEatDoesNotStartTheNewYearTwice) {
    UseYears({"1,1;99999,120,30,0,0,0,0"});
    Make(kHuman, {-4, 0});
    Make(kHuman, {4, 0});
    BasicEntity& stone = Make(kA, {0, 2});

    EndYear();
    // A quarter of a second falls inside the meal, for which SettleYear allows half a second per
    // human.
    RealSeconds(0.25f);
    stone.Sell();
    SettleYear(2);
    // Extra time in which a second, late start of the year would show.
    RealSeconds(1);

    EXPECT_EQ(UserData().year, 2);
}

} // namespace

namespace {

TEST_F(YearCycleTest, FoodInAStackLeavesItBeforeItIsEaten) {
    UseYears({"1,1;99999,120,30,3,0,0,0"});
    Make(kHuman, {-4, 0});
    ParentEntity& stack = Stack({kA, kFood}, {2, 0});
    // Taken while the stack exists, because the stack is expected to break up when its food is
    // eaten and leaves the stone alone.
    BasicEntity& stone = *stack.Childrens[0];

    EndYear();
    SettleYear(1);

    EXPECT_TRUE(FoodLeft().empty()) << "the ration of 3 eats the whole card";
    EXPECT_EQ(stone.ParentEntityInfo(), nullptr);
    EXPECT_EQ(UserData().year, 2);
}

} // namespace

namespace {

/// A year end on a table of three humans (ration 2) and food of 2, 2 and 1: the last human eats the
/// first card, the middle one the second, and the first finds 1 and starves. The year banners take a
/// second each, as the HUD's do.
class ContinuedYearEndTest : public YearCycleTest {
protected:
    struct SecondLongBanner final : YearBanner {
        engine::Routine PlayYearBanner(std::string, bool) override { co_await engine::WaitForSecondsRealtime(1); }
    };
    SecondLongBanner _banner;

    void SetUpTable() {
        UseYears({"1,1;99999,120,30,2,0,0,0"});
        Controll().yearCycle->SetBanner(_banner);
        for (const float x : {-4.0f, 0.0f, 4.0f}) {
            Make(kHuman, {x, 0});
        }
        for (const int holds : {2, 2, 1}) {
            Food(holds, {-2.0f + 2.0f * static_cast<float>(FoodLeft().size()), 2.2f});
        }
    }

    /// The game is closed (the run saved as a card moved or the app quit) and started again: the table
    /// is rebuilt.
    void SaveQuitAndReload() {
        ASSERT_TRUE(Data().SaveUserData().Ok());
        runner.GetScene().GetRoutines().StopAll(engine::Ref<engine::Object>(&Controll()));
        Controll().yearCycle->LeaveRun();
        Controll().killHuman.clear();
        Controll().isYearChange = false;
        ReloadRun();
    }
    /// As SaveQuitAndReload, and the year's time being up, the HUD's first tick starts the year end.
    void SaveQuitAndContinue() {
        SaveQuitAndReload();
        EndYear();
    }

    struct Outcome {
        int year;
        int humans;
        std::vector<int> food;
        std::size_t dead;
        bool yearRuns;
        bool operator==(const Outcome&) const = default;
        friend void PrintTo(const Outcome& o, std::ostream* out) {
            *out << "year " << o.year << ", " << o.humans << " humans, food";
            for (const int left : o.food) {
                *out << " " << left;
            }
            *out << ", " << o.dead << " dead, " << (o.yearRuns ? "year running" : "year end pending");
        }
    };
    Outcome Now() {
        return {UserData().year, CountOnTable(kHuman), FoodLeft(), Controll().killHuman.size(),
                !Controll().isYearChange};
    }
};

TEST_F(ContinuedYearEndTest, ARunContinuedFromAnyMomentOfItsYearEndFeedsEachHumanOnce) {
    SetUpTable();
    EndYear();
    RealSeconds(5);
    const Outcome uninterrupted = Now();
    ASSERT_EQ(uninterrupted, (Outcome{2, 2, {1}, 1, true}));

    const struct {
        const char* moment;
        float seconds;
    } moments[] = {
        {"the year end's banner", 0.5f},   {"the last human's food on its way to it", 1.15f},
        {"the last human fed", 1.4f},      {"the middle human's food on its way", 1.65f},
        {"the first human starved", 2.2f}, {"the new year's banner", 3.0f},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        runner.GetScene().GetRoutines().StopAll(engine::Ref<engine::Object>(&Controll()));
        Controll().yearCycle->LeaveRun();
        Entities().Dispose();
        Frames(1);
        Data().StartNewRun();
        Controll().killHuman.clear();
        SetUpTable();
        EndYear();
        RealSeconds(m.seconds);

        SaveQuitAndContinue();
        RealSeconds(5);

        EXPECT_EQ(Now(), uninterrupted);
    }
}

// The dead are part of the year end: a run saved at the revival offer can still bring them back.
TEST_F(ContinuedYearEndTest, ARunSavedWhileItsStarvedHumansAwaitRevivalStillOffersIt) {
    UseYears({"1,1;99999,120,30,1,0,0,0"});
    Make(kHuman, {-3, 0});
    Make(kHuman, {3, 0});
    EndYear();
    SettleYear(2);
    ASSERT_EQ(Controll().killHuman.size(), 2u);
    engine::Log::TakeRecent();

    SaveQuitAndContinue();
    SettleYear(0);

    const auto log = engine::Log::TakeRecent();
    EXPECT_GE(Logged(log, "HumanEndView.ShowView"), 1);
    EXPECT_EQ(Logged(log, "GameEndView.ShowView"), 0);
    ASSERT_EQ(Controll().killHuman.size(), 2u);
    Controll().RecoverHuman();
    Controll().GetCanNextYear();
    Frames(1);
    EXPECT_EQ(CountOnTable(kHuman), 2);
    EXPECT_EQ(UserData().year, 2);
}

// Humans that fell in fights belong to the year as well: a run saved while one of them waits keeps it,
// and a run saved at the revival offer after the last one fell offers it again.
TEST_F(ContinuedYearEndTest, HumansFallenInFightsDuringTheYearCanStillBeBroughtBackAfterAContinue) {
    UseYears({"1,1;99999,120,30,1,0,0,0"});
    Controll().KillHuman(Make(kHuman, {-3, 0})); // as a fight's last blow does
    Make(kHuman, {3, 0});
    Frames(1);

    SaveQuitAndReload();
    Frames(2);
    ASSERT_EQ(Controll().killHuman.size(), 1u);
    EXPECT_FALSE(Controll().killHuman[0].starved);
    EXPECT_EQ(CountOnTable(kHuman), 1);
    engine::Log::TakeRecent();

    for (const auto& card : std::vector(Entities().GoodIcons)) {
        if (card && card->ItemType() == kTypeHuman) {
            Controll().KillHuman(*card);
        }
    }
    EntityManager::Instance()->humansGone();
    Frames(1);
    ASSERT_EQ(Logged(engine::Log::TakeRecent(), "HumanEndView.ShowView"), 1);

    SaveQuitAndReload(); // killed at the offer
    Frames(2);
    const auto log = engine::Log::TakeRecent();
    EXPECT_EQ(Logged(log, "HumanEndView.ShowView"), 1);
    EXPECT_EQ(Logged(log, "GameEndView.ShowView"), 0);
    // Time stands still under the offer, as it did when the last one fell: a year running out beneath it
    // would start a year end that forgets the fallen.
    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 0);
    ASSERT_EQ(Controll().killHuman.size(), 2u);
    Controll().RecoverHuman();
    Frames(1);
    EXPECT_EQ(CountOnTable(kHuman), 2);
    EXPECT_EQ(UserData().year, 1);
    EXPECT_FALSE(Controll().isYearChange);
}

} // namespace
