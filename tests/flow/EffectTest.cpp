#include "TableFixture.h"
#include "data/ValueRanges.h"

#include "board/AniEndEvent.h"
#include "board/EffectTemplates.h"

namespace {

class EffectTest : public TableTest {
protected:
    int humanEndShown = 0;
    engine::ScopedConnection humansGone = Entities().humansGone.Connect([this] { ++humanEndShown; });
};

TEST_F(EffectTest, TheSellEffectHidesAfterEachSaleAndShowsAgainOnTheNext) {
    engine::GameObject& effect = *Controll().SellGoj;
    runner.SetTimeScale(0);
    for (int sale = 0; sale < 2; ++sale) {
        Make(kA).Sell();
        EXPECT_TRUE(effect.ActiveSelf()) << "sale " << sale;
        Frames(20);
        EXPECT_TRUE(effect.ActiveSelf()) << "sale " << sale << " still playing";
        Frames(20);
        EXPECT_FALSE(effect.ActiveSelf()) << "sale " << sale << " played through";
    }
    EXPECT_EQ(UserData().good3, 10 + 2 * 2);
}

TEST_F(EffectTest, SpiritStonesStopAtTheirLimitInsteadOfWrapping) {
    UserData().good3 = kMaxStones - 1;
    Make(kA).Sell();
    EXPECT_EQ(UserData().good3, kMaxStones);
    Make(kA).Sell();
    EXPECT_EQ(UserData().good3, kMaxStones) << "a run at the edge stays a run its next start can read";
}

TEST_F(EffectTest, TheDeathEffectEndsItselfAndRaisesTheHumanEndOnce) {
    runner.SetTimeScale(0);
    engine::Ref<engine::GameObject> death =
        runner.GetScene().Instantiate(Controll().disappearGoj, &Controll().Gamecontent());
    Frames(60);
    EXPECT_FALSE(death);
    EXPECT_EQ(humanEndShown, 1);
}

TEST_F(EffectTest, TheDeathEffectRaisesNothingWhileAHumanIsLeft) {
    Make(kHuman);
    engine::Ref<engine::GameObject> death =
        runner.GetScene().Instantiate(Controll().disappearGoj, &Controll().Gamecontent());
    Frames(60);
    EXPECT_FALSE(death);
    EXPECT_EQ(humanEndShown, 0);
}

} // namespace
