// Cards never come to rest under the HUD, on a 16:9 screen and on a phone's wider one.

#include "CaseNames.h"
#include "HudFixture.h"

#include "board/CardPhysics.h"
#include "board/CraftBarPlacement.h"
#include "flow/TableRoom.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PeifangIcon.h"
#include "ui/GameViewLayout.h"

#include <algorithm>

namespace {

/// A screen size in pixels.
struct Screen {
    engine::Vec2 size;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.size.x << "x" << screen.size.y;
}

class HudRoomTest : public HudTest, public testing::WithParamInterface<Screen> {
protected:
    HudRoomTest() {
        runner.GetScene().GetCamera().SetScreenSize(GetParam().size);
        Frames(1);
    }

    const engine::Camera& Camera() { return runner.GetScene().GetCamera(); }

    // The order matters, as tests pick entries by index: 0 is the year panel, 1 the task panel, 2
    // the counters, 3 to 5 the round buttons, and from 6 on the shop entries. It is worked out
    // anew on each call, so it follows changes to the camera and the insets.
    std::vector<engine::Rect> Cover() { return HudCover(Hud(), Camera()); }

    /// The table under the middle of the task panel.
    engine::Vec3 UnderTaskPanel() {
        const engine::Rect panel = Cover().at(1);
        return Camera().ScreenToWorld(panel.Center());
    }

    // Takes a centre and size in world units. The upper left world corner becomes the origin,
    // since screen y runs downwards; this keeps the width and height positive.
    engine::Rect OnScreen(engine::Vec3 centre, engine::Vec2 size) {
        const engine::Vec2 a = Camera().WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2, 0});
        const engine::Vec2 b = Camera().WorldToScreen({centre.x + size.x / 2, centre.y - size.y / 2, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    void ExpectClearOfTheHud(const engine::Rect& rect, const char* what) {
        for (const engine::Rect& cover : Cover()) {
            EXPECT_TRUE(cover.Intersect(rect).Empty()) << what << " under the HUD at " << cover.x << "," << cover.y;
        }
    }
};

TEST_P(HudRoomTest, TheHudCoversItsPanelsButtonsAndShopEntries) {
    // Year and task panels, counters, three round buttons, one entry per pack kind.
    EXPECT_EQ(Cover().size(), 6 + Hud().GameGoodIcons.size());
    EXPECT_TRUE(Cover().at(1).Contains(Camera().WorldToScreen(UnderTaskPanel())));
}

TEST_P(HudRoomTest, ACraftingStackLeftUnderTheTaskPanelIsEasedOutWithItsBarInViewAndClearOfTheHud) {
    ParentEntity& stack = Stack({kA, kB, kHuman});
    BasicEntity& top = *stack.Childrens.front();
    // Set directly after the stack is made, so the card really starts under the panel and has to
    // be eased out over the following frames.
    top.gameObject().SetPosition(UnderTaskPanel());
    Seconds(1);

    const engine::Vec3 at = top.gameObject().GetPosition();
    // Three cards, each one step below the last, reach two steps further down than a single card.
    const float columnHeight = kCardHeight + 2 * kStackStep;
    // The position is the top card's centre, so the column's centre is its upper edge less half
    // its height. With a card 1 high and a step of 0.2, the column is 1.4 high and centred at y +
    // 0.5 - 0.7, which is 0.2 below the top card's centre.
    ExpectClearOfTheHud(OnScreen({at.x, at.y + kCardHeight / 2 - columnHeight / 2, 0}, {kCardWidth, columnHeight}),
                        "the stack");
    const engine::GameObject* bar = top.face.loadingrect.Get();
    ASSERT_TRUE(bar != nullptr && bar->ActiveInHierarchy()) << "the stack is crafting";
    // The bar's size is in canvas units, 100 to a world unit.
    const engine::Rect barRect =
        OnScreen(bar->GetPosition(), {kCraftBarCanvasSize.x / 100, kCraftBarCanvasSize.y / 100});
    ExpectClearOfTheHud(barRect, "the craft bar");
    EXPECT_GE(barRect.x, 0);
    EXPECT_GE(barRect.y, 0);
    EXPECT_LE(barRect.x + barRect.w, Camera().ScreenSize().x);
    EXPECT_LE(barRect.y + barRect.h, Camera().ScreenSize().y);
    // No product yet and an active bar together show that the craft is still running after the
    // move.
    EXPECT_EQ(CountOnTable(kProductAB), 0) << "eased, not interrupted";
}

TEST_P(HudRoomTest, ACardThatJoinsAStackWhileBeingEasedOutHangsOnItsAnchor) {
    // A pack's card dealt under the shop list slides to a card of its kind and joins it while it is
    // being eased out; from then on it is the stack's to place.
    BasicEntity& top = Make(kA, {0, 0});
    BasicEntity& dealt = Make(kA, {3, 0});
    dealt.gameObject().SetPosition(UnderTaskPanel());
    Seconds(0.3);
    // Without this check the card might join before any easing had started, and the test would not
    // reach the case it is about.
    ASSERT_NE(dealt.gameObject().GetPosition(), UnderTaskPanel()) << "the easing has begun";
    Entities().SetOneBasicEntityToParent(top, dealt);
    Seconds(1);
    // An easing still at work on the joined card could drag the stack along, so the top card must
    // be exactly where it was made.
    EXPECT_EQ(top.gameObject().GetPosition().XY(), engine::Vec2(0, 0)) << "the stack stays where it was";
}

TEST_P(HudRoomTest, ANewCardMadeUnderTheHudIsPutClearAtOnce) {
    for (const engine::Rect& cover : Cover()) {
        BasicEntity& card = New(kA, Camera().ScreenToWorld(cover.Center()).XY());
        const engine::Vec3 at = card.gameObject().GetPosition();
        // Clear with room above for a craft bar, should the card start one.
        ExpectClearOfTheHud(OnScreen({at.x, at.y + kCraftBarReach / 2, 0}, {kCardWidth, kCardHeight + kCraftBarReach}),
                            "a new card");
        card.DestoryGood();
        Frames(1);
    }
}

TEST_P(HudRoomTest, ACardDealtAtAPackPointUnderTheTaskPanelLandsClearOfIt) {
    engine::GameObject& point = runner.GetScene().CreateObject("DealingPoint");
    point.SetPosition(UnderTaskPanel());
    BagEntity row;
    row.itemID = kB;
    Controll().InitGood(row, point);
    const BasicEntity& dealt = *Entities().GoodIcons.back();
    ASSERT_EQ(dealt.ItemId(), kB);
    const engine::Vec3 at = dealt.gameObject().GetPosition();
    ExpectClearOfTheHud(OnScreen({at.x, at.y + kCraftBarReach / 2, 0}, {kCardWidth, kCardHeight + kCraftBarReach}),
                        "the dealt card");
}

TEST_P(HudRoomTest, APackPushedUnderTheShopListComesOutWhereATapReachesIt) {
    // The cards around its spot can shove a new pack down under the shop entries.
    const engine::Vec3 under = Camera().ScreenToWorld(Cover().back().Center());
    BagIcon& pack = Controll().InitBagOnPos(Data().D_bagPriceList[101], under, false, nullptr);
    Seconds(1);
    ExpectClearOfTheHud(OnScreen(pack.gameObject().GetPosition(), {kCardWidth, kCardHeight}), "the pack");
}

TEST_P(HudRoomTest, ACardPushedUnderTheHudWhileTheHudIsHiddenStays) {
    const engine::Vec2 under = UnderTaskPanel().XY();
    // Must come before Make, since a card made under a visible HUD is moved clear at once.
    Hud().HideView();
    BasicEntity& card = Make(kA, under);
    Seconds(1);
    EXPECT_EQ(card.gameObject().GetPosition().XY(), under) << "no HUD, nothing to keep clear";
}

TEST_P(HudRoomTest, ACardPushedPastTheTablesSideEdgeComesBackOntoTheTable) {
    // Squeezed into the wall between cards at rest, a card can end half off the screen.
    const float edge = Controll().tableHalfSize.x;
    BasicEntity& card = Make(kA, {-(edge + 0.6f), 0});
    Seconds(1);
    const engine::Vec3 at = card.gameObject().GetPosition();
    EXPECT_GE(at.x, -edge - 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f) << "straight back in";
    const engine::Rect onScreen = OnScreen(at, {kCardWidth, kCardHeight});
    EXPECT_GE(onScreen.x, 0) << "the whole card shows";
}

TEST_P(HudRoomTest, PanningOrZoomingTheTableShovesNoCardOutFromUnderTheHud) {
    BasicEntity& card = Make(kA, {-4.5f, 0.4f});
    const engine::Vec3 home = card.gameObject().GetPosition();
    engine::Camera& camera = runner.GetScene().GetCamera();
    // A smaller orthographic size zooms in. The card itself is not touched, so it is the view that
    // brings it under the panel.
    camera.orthographicSize = 2.6f;
    camera.position = {-1.3f, -0.9f, camera.position.z};
    Frames(1);
    const engine::Rect seen = OnScreen(home, {kCardWidth, kCardHeight});
    // If nothing covered the card, it would stay put anyway and the last check would prove
    // nothing.
    ASSERT_TRUE(std::ranges::any_of(Cover(), [&](const engine::Rect& r) { return !r.Intersect(seen).Empty(); }))
        << "zoomed in and panned, the task panel lies over the card";
    Seconds(1);
    EXPECT_EQ(card.gameObject().GetPosition(), home);
}

TEST_P(HudRoomTest, InsetsMoveTheHudAndTheSellZoneInAndCardsOutFromUnderThePanels) {
    // Taken before the insets change, along with the zone, table and cover, so that each shift can
    // be measured from the old state.
    const float pixelsPerUnit = Camera().PixelsPerUnit();
    const engine::Vec3 zoneBefore = scene.sellZone->GetPosition();
    const float tableBefore = Controll().tableHalfSize.x;
    const std::vector<engine::Rect> before = Cover();

    // A notch on the left, rounded corners on the right, a gesture bar below.
    const engine::ScreenInsets insets{120, 0, 60, 45};
    runner.GetScene().GetCamera().SetSafeInsets(insets);
    Frames(1);
    const std::vector<engine::Rect> after = Cover();
    ASSERT_EQ(after.size(), before.size());
    for (int panel : {0, 1}) { // year and task panels
        EXPECT_FLOAT_EQ(after[panel].x, before[panel].x + insets.left);
    }
    // The middle of the safe area moves by half the difference of the side insets: (120 - 60) / 2
    // = 30 pixels to the right.
    EXPECT_FLOAT_EQ(after[2].x, before[2].x + (insets.left - insets.right) / 2)
        << "the counters keep to the safe area's middle";
    for (std::size_t button = 3; button < 6; ++button) {
        EXPECT_FLOAT_EQ(after[button].x, before[button].x - insets.right);
    }
    for (std::size_t entry = 6; entry < after.size(); ++entry) {
        EXPECT_FLOAT_EQ(after[entry].x, before[entry].x) << "a shop entry stays under its pack spot";
        // Moving up by the bottom inset lowers the screen y, while the sell zone's world y below
        // rises by the same distance.
        EXPECT_FLOAT_EQ(after[entry].y, before[entry].y - insets.bottom);
    }
    const engine::Vec3 zone = scene.sellZone->GetPosition();
    // Insets are in pixels and the zone's position in world units, hence the division.
    EXPECT_NEAR(zone.x, zoneBefore.x - insets.right / pixelsPerUnit, 1e-4f);
    EXPECT_NEAR(zone.y, zoneBefore.y + insets.bottom / pixelsPerUnit, 1e-4f);
    EXPECT_NEAR(Controll().tableHalfSize.x, tableBefore - insets.left / pixelsPerUnit, 1e-4f)
        << "the table keeps as far from the notch, the wider inset, as from the screen's edge without it";

    // A card that was clear of the task panel is under it once the panel moves in, and is eased out.
    const engine::Rect moved = after[1];
    // The point is 20 pixels inside the panel's new right edge. The panel moved 120 to the right,
    // so at an unchanged width the point was 100 pixels outside the old edge.
    BasicEntity& card = Make(kA, Camera().ScreenToWorld({moved.x + moved.w - 20, moved.Center().y}).XY());
    // Make has already put the card clear of the panel, so it is set back under it to let the
    // easing do the work.
    card.gameObject().SetPosition(Camera().ScreenToWorld({moved.x + moved.w - 20, moved.Center().y}));
    Seconds(1);
    ExpectClearOfTheHud(OnScreen(card.gameObject().GetPosition(), {kCardWidth, kCardHeight}), "the card");

    // The recipe-learned badge flies to where the recipe-book button is now.
    const engine::Rect book = after[4];
    EXPECT_TRUE(book.Contains(Camera().WorldToScreen(Controll().aniendPos->GetPosition())));
    // Also on a zoomed and panned table, and a badge made there ends its flight in the button.
    runner.GetScene().GetCamera().orthographicSize = 2.8f;
    runner.GetScene().GetCamera().position = {-1, -0.5f, -10};
    // The button keeps its place on the screen while the table moves beneath it, so the target's
    // world position has to be worked out again; one frame allows for that.
    Frames(1);
    EXPECT_TRUE(book.Contains(Camera().WorldToScreen(Controll().aniendPos->GetPosition())));
    engine::GameObject& pack = runner.GetScene().CreateObject("Pack");
    Controll().InitPeifang(Data().D_compose1.Sheet1.front()->ID, &pack);
    runner.GetScene().ForEachObject([&](engine::GameObject& object) {
        if (const auto* badge = object.GetComponent<PeifangIcon>()) {
            // Each badge holds its own end position, which must be right for the zoomed and panned
            // view in which it was made.
            EXPECT_TRUE(book.Contains(Camera().WorldToScreen(badge->endPosition)));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, HudRoomTest, testing::Values(Screen{{1920, 1080}}, Screen{{2400, 1080}}),
                         testing_cases::ByLabel());

} // namespace
