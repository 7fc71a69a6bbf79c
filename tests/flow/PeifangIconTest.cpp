#include "TableFixture.h"

#include "flow/shop/PeifangIcon.h"
#include "platform/widgets/Label.h"

#include <cmath>

namespace {

class PeifangIconTest : public TableTest {
protected:
    PeifangIcon* Badge() {
        PeifangIcon* found = nullptr;
        runner.GetScene().ForEachObject([&](engine::GameObject& object) {
            // An object already marked for destruction counts as gone, though the scene may still
            // list it.
            if (auto* badge = object.GetComponent<PeifangIcon>(); badge != nullptr && !object.IsDestroying()) {
                found = badge;
            }
        });
        return found;
    }

    void ExpectAt(const PeifangIcon& badge, engine::Vec3 position, float scale) {
        const engine::Vec3 at = badge.gameObject().GetPosition();
        EXPECT_NEAR(at.x, position.x, 1e-3);
        EXPECT_NEAR(at.y, position.y, 1e-3);
        EXPECT_NEAR(badge.gameObject().GetLocalScale().x, scale, 1e-3);
    }
};

// Legs are timed in frames of the fixed frame time, with one frame more for the tween's first step.
TEST_F(PeifangIconTest, ALearntRecipesBadgeFliesToTheMiddleRestsAndShrinksIntoTheBookCorner) {
    engine::GameObject& pack = runner.GetScene().CreateObject("Pack");
    pack.SetPosition({-2, -1.5f, 0});
    const int recipe = Data().D_compose1.Sheet1.front()->ID;
    Controll().InitPeifang(recipe, &pack);

    PeifangIcon* badge = Badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->T_Name->text, Data().D_itemList[Data().D_compose1.Sheet1.front()->compose_getID]->name + "配方");
    ExpectAt(*badge, {-2, -1.5f, 0}, 1);
    const engine::Vec3 end = Controll().aniendPos->GetPosition();
    EXPECT_EQ(badge->endPosition.x, end.x);

    runner.Seconds(PeifangIcon::kLegSeconds);
    Frames(1);
    ExpectAt(*badge, {0, 0, 0}, PeifangIcon::kPeakScale);
    runner.SetTimeScale(0);
    // A second of frames with the clock stopped must use up none of the rest.
    runner.Seconds(1);
    ExpectAt(*badge, {0, 0, 0}, PeifangIcon::kPeakScale);
    runner.SetTimeScale(1);
    // Still resting at 0.9 of the leg. The next 0.5 makes 1.4, so the badge is 0.4 into its last
    // leg, and the final 0.6 completes it.
    runner.Seconds(PeifangIcon::kLegSeconds * 0.9);
    ExpectAt(*badge, {0, 0, 0}, PeifangIcon::kPeakScale);
    runner.Seconds(PeifangIcon::kLegSeconds * 0.5);
    const engine::Vec3 halfway = badge->gameObject().GetPosition();
    // The product is positive only when both lie on the same side of the centre, whichever side
    // the end point is on.
    EXPECT_GT(halfway.x * end.x, 0) << "on its way to the end point";
    EXPECT_LT(std::abs(halfway.x), std::abs(end.x));
    EXPECT_GT(badge->gameObject().GetLocalScale().x, 0);
    EXPECT_LT(badge->gameObject().GetLocalScale().x, 1);
    runner.Seconds(PeifangIcon::kLegSeconds * 0.6);
    EXPECT_EQ(Badge(), nullptr) << "the badge is gone once it reaches the end point";
}

TEST_F(PeifangIconTest, ARunLeftWhileTheBadgeFliesTakesTheBadgeWithIt) {
    engine::GameObject& pack = runner.GetScene().CreateObject("Pack");
    Controll().InitPeifang(Data().D_compose1.Sheet1.front()->ID, &pack);
    runner.Seconds(PeifangIcon::kLegSeconds * 0.5);
    ASSERT_NE(Badge(), nullptr);
    runner.SetTimeScale(0); // the run's end stops the clock with the badge mid-flight
    // Scaled time stands still, so the badge cannot finish its flight. Disposal has to remove it,
    // not the end of the tween.
    Controll().OnDispose();
    Frames(1);
    EXPECT_EQ(Badge(), nullptr) << "the next run's table starts without it";
    runner.SetTimeScale(1);
    Controll().InitPeifang(Data().D_compose1.Sheet1.back()->ID, &pack);
    EXPECT_NE(Badge(), nullptr) << "a recipe learnt in the next run has its badge";
}

TEST_F(PeifangIconTest, NoRecipeShowsNoBadge) {
    engine::GameObject& pack = runner.GetScene().CreateObject("Pack");
    const std::size_t known = Data().allPeifang->peifang->size();
    // ID 0 stands for no recipe: no badge appears and the list of known recipes does not grow.
    Controll().InitPeifang(0, &pack);
    EXPECT_EQ(Badge(), nullptr);
    EXPECT_EQ(Data().allPeifang->peifang->size(), known);
}

} // namespace
