#include "TableFixture.h"
#include <cmath>

#include "flow/TableScene.h"
#include "platform/Rigidbody2D.h"

namespace {

class PointerTest : public TableTest {
protected:
    /// Presses at `from`, moves there in small steps over a few frames, and releases at `to`.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        runner.PressWorld(from);
        // Gives the board a frame to pick up the card before the pointer moves away from it.
        Frames(1);
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            // The last step has t = 1, so the pointer is exactly at the target before the release.
            const float t = static_cast<float>(i) / kSteps;
            runner.MoveWorld({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        runner.Release();
        Frames(1);
    }

    void Tap(engine::Vec2 at) {
        runner.PressWorld(at);
        // No frame lies between press and release, so both must be noticed in the same one.
        runner.Release();
        Frames(1);
    }
};

TEST_F(PointerTest, ATapOnACardLyingOverAnAcceptingCardJoinsIt) {
    BasicEntity& below = Make(kA, {0, 0});
    BasicEntity& over = Make(kB, {0.3f, -0.2f});

    // The pointer does not move, so the release alone has to join the card to the one it lies
    // over.
    Tap({0.3f, -0.2f});

    ASSERT_NE(over.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(*below.ParentEntityInfo()), (std::vector<int>{kA, kB}));
}

TEST_F(PointerTest, PressingTheThirdCardOfFiveCarriesItWithTheCardsBelow) {
    ParentEntity& stack = Stack({kA, kB, kA, kB, kA});
    // Taken before the drag, because the carried part leaves this stack and its third card is then
    // found under another parent.
    BasicEntity& third = *stack.Childrens[2];

    // At this height the first three cards overlap; the third is drawn in front.
    Drag({0, 0}, {-3, 1});

    EXPECT_EQ(Ids(stack), (std::vector<int>{kA, kB}));
    ASSERT_NE(third.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(*third.ParentEntityInfo()), (std::vector<int>{kA, kB, kA}));
    EXPECT_NEAR(third.gameObject().GetPosition().x, -3, 0.11f);
}

TEST_F(PointerTest, AStackDroppedOnTheSellZoneSellsFromTheBottomUpAndKeepsHumansAndProducers) {
    Stack({kA, kHuman, kX, kArray}, {0, 2});
    // Grabbed by the top card's upper edge, the only part of it the cards below leave uncovered.
    Drag({0, 2.55f}, {kSellZoneCentre.x, kSellZoneCentre.y + 0.55f});

    // The run starts with 10 stones; kA brings 2 and kX brings 1.
    EXPECT_EQ(UserData().good3, 10 + 2 + 1);
    EXPECT_EQ(CountOnTable(kA), 0);
    EXPECT_EQ(CountOnTable(kX), 0);
    ASSERT_NE(FindCard(kHuman), nullptr);
    ASSERT_NE(FindCard(kArray), nullptr);
    // The human is left single, and an ordinary single card has no stack.
    EXPECT_EQ(FindCard(kHuman)->ParentEntityInfo(), nullptr);
    const ParentEntity* own = FindCard(kArray)->ParentEntityInfo();
    ASSERT_NE(own, nullptr) << "a self-producing card gets its stack of one back";
    EXPECT_EQ(Ids(*own), (std::vector<int>{kArray}));
    EXPECT_EQ(own->NowEntityInfo()->EntityState, EntityState::output);
}

TEST_F(PointerTest, HumansLeftByATallStackOnTheSellZoneStepOntoTheTableClearOfTheZone) {
    Stack({kA, kHuman, kHuman, kHuman, kHuman, kHuman, kHuman, kHuman, kX}, {0, 2});
    Drag({0, 2.55f}, {kSellZoneCentre.x, kSellZoneCentre.y + 0.55f});

    ASSERT_EQ(CountOnTable(kHuman), 7);
    for (const auto& ref : Entities().GoodIcons) {
        const engine::Vec3 at = ref->gameObject().GetPosition();
        EXPECT_LE(std::abs(at.y), kTableHalfSize.y) << "at " << at.x << "," << at.y;
        EXPECT_FALSE(std::abs(at.x - kSellZoneCentre.x) < kSellZoneSize.x / 2 &&
                     std::abs(at.y - kSellZoneCentre.y) < kSellZoneSize.y / 2)
            << "on the sell zone at " << at.x << "," << at.y;
    }
}

TEST_F(PointerTest, ASelfProducingCardOnTheSellZoneStaysAndGoesOnProducing) {
    BasicEntity& array = Make(kArray, {0, 0});
    ParentEntity* own = array.ParentEntityInfo();
    Drag({0, 0}, kSellZoneCentre);

    EXPECT_EQ(UserData().good3, 10);
    EXPECT_EQ(array.ParentEntityInfo(), own) << "it keeps its stack of one";
    Frames(51 * 6); // 5 s of production: 51 ticks of 0.1 s, 6 frames each
    EXPECT_EQ(CountOnTable(kProductXX), 1);
}

TEST_F(PointerTest, ADropOnACraftingStackJoinsNothingEvenWithAnotherCandidateBelow) {
    ParentEntity& crafting = Stack({kTool, kX}, {0, 0});
    // Dropped at x = 0.3, the carried card lies 0.9 from this one and so overlaps it as well as
    // the stack. The refusal must not pass the card on to the second candidate.
    BasicEntity& candidate = Make(kB, {1.2f, 0});
    BasicEntity& carried = Make(kA, {-3, 0});
    // Guards the setup: if the stack accepted cards, the drop below would show nothing about
    // crafting.
    ASSERT_FALSE(crafting.CanUnderChild());

    Drag({-3, 0}, {0.3f, 0});

    EXPECT_EQ(carried.ParentEntityInfo(), nullptr);
    EXPECT_EQ(candidate.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(crafting), (std::vector<int>{kTool, kX}));
}

TEST_F(PointerTest, AMoveWithinATenthOfAUnitLeavesTheCardWhereItIs) {
    BasicEntity& card = Make(kA, {0, 0});
    runner.PressWorld({0, 0});
    Frames(1);
    // About 0.07 units from the press, short of the tenth at which a carry begins.
    runner.MoveWorld({0.05f, 0.05f});
    Frames(1);
    EXPECT_EQ(card.gameObject().GetPosition(), engine::Vec3(0, 0, 0));
    runner.MoveWorld({0.5f, 0});
    Frames(1);
    // Once the carry begins the card takes the full offset of 0.5; the threshold is not subtracted
    // from it.
    EXPECT_NEAR(card.gameObject().GetPosition().x, 0.5f, 1e-4f);
    runner.Release();
    Frames(1);
}

TEST_F(PointerTest, CardsStayOnTheTable) {
    // Towards the corner away from the sell zone, which lies in the lower right.
    BasicEntity& dragged = Make(kA, {0, 0});
    Drag({0, 0}, {-20, 20});
    // Held at the corner, then let go against the edges, which may nudge it back a little.
    EXPECT_NEAR(dragged.gameObject().GetPosition().x, -kTableHalfSize.x, 0.02f);
    EXPECT_NEAR(dragged.gameObject().GetPosition().y, kTableHalfSize.y, 0.02f);
    EXPECT_EQ(UserData().good3, 10) << "nothing was sold on the way";

    BasicEntity& made = New(kB, {-30, 1});
    EXPECT_EQ(made.gameObject().GetPosition(), engine::Vec3(-kTableHalfSize.x, 1, 0));

    BasicEntity& pushed = Make(kX, {-kTableHalfSize.x + 0.5f, -1});
    pushed.gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({-20, 0});
    Frames(120);
    EXPECT_GT(pushed.gameObject().GetPosition().x, -kTableHalfSize.x - 0.6f) << "the table's edge stops it";
}

TEST_F(PointerTest, EveryReleaseOfAnObjectSavesTheRun) {
    Make(kA, {0, 0});
    // Has to come before the tap on the card, while the store is still empty.
    Tap({5, 3});
    EXPECT_FALSE(store->HasKey(DataManager::kUserKey)) << "a press on the empty table saves nothing";
    Tap({0, 0});
    EXPECT_TRUE(store->HasKey(DataManager::kUserKey));
    EXPECT_TRUE(store->HasKey(DataManager::kPeifangKey));
}

TEST_F(PointerTest, TheUiTakesThePressBeforeTheTable) {
    BasicEntity& card = Make(kA, {0, 0});
    // Claims the pointer in the frame of the press, before the board can use it. The connection
    // must outlive the drag, so it is held in a local.
    const engine::ScopedConnection ui = runner.GetScene().AddInputStage([&] {
        if (runner.GetScene().GetInput().RawPointerDown()) {
            runner.GetScene().GetInput().CaptureForUi();
        }
    });
    Drag({0, 0}, {2, 0});
    EXPECT_EQ(card.gameObject().GetPosition(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(store->HasKey(DataManager::kUserKey));
}

TEST_F(PointerTest, OnAPhoneShapedScreenTheTableWidensAndTheSellZoneKeepsToTheScreensCorner) {
    engine::Camera& camera = runner.GetScene().GetCamera();
    camera.SetScreenSize({2400, 1080});
    Frames(1);
    // 2400 x 1080 at 150 pixels a unit: the screen's right edge lies 8 units from the centre.
    const engine::Vec3 zone = scene.sellZone->GetPosition();
    // 6.4 is half of 1920 pixels at 150 a unit. The bracket is therefore the zone's gap to the
    // right edge on that screen, and the same gap is kept from the new edge at 8.
    EXPECT_NEAR(zone.x + kSellZoneSize.x / 2, 8 - (6.4f - kSellZoneCentre.x - kSellZoneSize.x / 2), 1e-4f);
    EXPECT_NEAR(zone.y, kSellZoneCentre.y, 1e-4f);
    // The table grows by as much as the half screen does: 8 - 6.4 = 1.6.
    EXPECT_NEAR(Controll().tableHalfSize.x, kTableHalfSize.x + 1.6f, 1e-4f);

    BasicEntity& card = Make(kA, {0, 0});
    Drag({0, 0}, {20, 0});
    EXPECT_NEAR(card.gameObject().GetPosition().x, Controll().tableHalfSize.x, 0.02f) << "cards reach the wider table";
    // Starts where the previous drag left the card, at the widened table's edge.
    Drag({Controll().tableHalfSize.x, 0}, {zone.x, zone.y});
    EXPECT_EQ(UserData().good3, 10 + 2) << "the zone at the corner sells";

    // Returning to the first shape must give back the exact values, so repeated resizes cannot add
    // up to a drift.
    camera.SetScreenSize({1920, 1080});
    Frames(1);
    EXPECT_EQ(scene.sellZone->GetPosition(), engine::Vec3(kSellZoneCentre));
    EXPECT_EQ(Controll().tableHalfSize.x, kTableHalfSize.x);
}

} // namespace
