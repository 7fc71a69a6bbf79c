#include "TableFixture.h"

#include "board/CardPhysics.h"
#include "board/CraftBarPlacement.h"
#include "flow/ScreenFit.h"
#include "flow/TableCamera.h"
#include "flow/TableScene.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "flow/shop/PeifangIcon.h"

#include <cmath>

namespace {

using engine::PointerId;
using engine::Vec2;
using engine::Vec3;

// The smallest half height the zoom may reach. Strong zooms in these tests run into it on purpose,
// which makes the resulting view known.
constexpr float kClosest = 2.6f;

class TableCameraTest : public TableTest {
protected:
    engine::Camera& Camera() { return runner.GetScene().GetCamera(); }
    Vec2 ToScreen(Vec2 world) { return Camera().WorldToScreen(Vec3(world)); }
    // Half the visible width in world units. It changes with the zoom as well as the screen: 1920
    // pixels at 150 a unit give 6.4.
    float HalfWidth() { return Camera().ScreenSize().x / (2 * Camera().PixelsPerUnit()); }

    void Wheel(Vec2 screen, float notches) {
        // Positive notches zoom in, each dividing the half height by 1.1.
        runner.WheelScreen(screen, notches);
        Frames(1);
    }

    /// The secondary pointer drags the table from `from` to `to`, in screen pixels.
    void Pan(Vec2 from, Vec2 to) {
        runner.PressScreen(from, PointerId::Secondary);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            // Every step is computed from the start of the stroke, so rounding does not build up
            // and the sixth ends exactly at the target.
            runner.MoveScreen(from + (to - from) * (static_cast<float>(i) / 6), PointerId::Secondary);
            Frames(1);
        }
        runner.Release(PointerId::Secondary);
        Frames(1);
    }

    /// The view lies on the table, or on a narrow screen at the widest zoom holds the whole table.
    void ExpectViewOnTable() {
        const Vec2 extent = TableCamera::TableExtent(Camera());
        const Vec2 half{HalfWidth(), Camera().orthographicSize};
        const Vec3 at = Camera().position;
        constexpr float kSlack = 1e-4f;
        // Handles each axis alone, in half sizes. With a view of 3 on a table of 5 the centre may
        // lie at most 2 from the middle; with the sizes swapped the same 2 is the room before the
        // table leaves the view.
        for (const auto& [centre, view, table] : {std::tuple{at.x, half.x, extent.x}, {at.y, half.y, extent.y}}) {
            if (view <= table) {
                EXPECT_LE(std::abs(centre) + view, table + kSlack) << "the view leaves the table";
            } else {
                EXPECT_GE(view - std::abs(centre), table - kSlack) << "the table leaves the view";
            }
        }
        EXPECT_GE(Camera().orthographicSize, kClosest - kSlack);
        EXPECT_LE(Camera().orthographicSize, TableCamera::WidestSize(Camera()) + kSlack);
    }
};

TEST_F(TableCameraTest, TheWheelZoomsAboutThePointerFromTheClosestToTheWholeTableOnEveryScreenShape) {
    // Half the visible height at the table's edges, across: the whole table in view.
    constexpr float kTableHalfWidth = 5.8f + 0.55f;
    const struct {
        Vec2 screen;  // logical screens: the 1920x1080 reference widened or heightened to the window's aspect
        float home;   // half the visible height of the home view
        float widest; // the table's whole width in view
    } screens[] = {{{1920, 1080}, kTableZoom, kTableZoom},
                   {{2400, 1080}, kTableZoom, kTableZoom},
                   {{1920, 1440}, kTableZoom * 16 / 9 * 1440 / 1920, kTableZoom * 16 / 9 * 1440 / 1920},
                   // Upright, as close as lying down: the table's height whole, its width by panning.
                   {{1080, 1920}, kTableZoom * 1920 / 1080, kTableHalfWidth * 1920 / 1080},
                   {{1080, 2400}, kTableZoom * 2400 / 1080, kTableHalfWidth * 2400 / 1080}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
        Camera().SetScreenSize(s.screen);
        Camera().position = {0, 0, -10};
        Camera().orthographicSize = kTableZoom;
        Frames(1);
        EXPECT_FLOAT_EQ(Camera().orthographicSize, s.home) << "a screen of a new shape shows its home view";
        EXPECT_EQ(Camera().position, Vec3(0, 0, -10));
        EXPECT_FLOAT_EQ(Camera().PixelsPerUnit(), 150) << "a card's face as large as at 16:9";

        const Vec2 pointer{s.screen.x * 0.7f, s.screen.y * 0.4f};
        const Vec3 under = Camera().ScreenToWorld(pointer);
        Wheel(pointer, 1);
        EXPECT_NEAR(Camera().orthographicSize, s.home / 1.1f, 1e-4f);
        EXPECT_NEAR(Camera().ScreenToWorld(pointer).x, under.x, 1e-4f) << "the point under the wheel stays there";
        EXPECT_NEAR(Camera().ScreenToWorld(pointer).y, under.y, 1e-4f);
        ExpectViewOnTable();

        Wheel({0, 0}, 20);
        EXPECT_FLOAT_EQ(Camera().orthographicSize, kClosest);
        ExpectViewOnTable();

        Wheel(pointer, -40);
        EXPECT_NEAR(Camera().orthographicSize, std::max(s.home, s.widest), 1e-4f);
        const Vec2 extent = TableCamera::TableExtent(Camera());
        EXPECT_LE(std::abs(Camera().position.x) + extent.x, HalfWidth() + 1e-4f) << "the whole table in view";
        EXPECT_LE(std::abs(Camera().position.y) + extent.y, Camera().orthographicSize + 1e-4f);
    }
}

// A driver or a broken touch screen can send any number; the view stays finite and on the table.
TEST_F(TableCameraTest, GesturesWithExtremeNumbersLeaveTheViewFiniteAndOnTheTable) {
    const auto pinch = [this](Vec2 first, Vec2 from, Vec2 to) {
        runner.PressScreen(first);
        runner.PressScreen(from, PointerId::Secondary);
        Frames(1);
        runner.MoveScreen(to, PointerId::Secondary);
        Frames(1);
        runner.Release(PointerId::Secondary);
        runner.Release();
        Frames(1);
    };
    constexpr float kHuge = 3e38f;
    pinch({960, 540}, {1000, 540}, {kHuge, kHuge});
    pinch({960, 540}, {kHuge, 540}, {961, 540});
    pinch({-kHuge, 540}, {kHuge, 540}, {960, 540});
    Wheel({960, 540}, 1e9f);
    Wheel({960, 540}, -1e9f);
    for (const float value : {Camera().position.x, Camera().position.y, Camera().orthographicSize}) {
        EXPECT_TRUE(std::isfinite(value));
    }
    ExpectViewOnTable();
}

TEST_F(TableCameraTest, PanningStopsAtEachEdgeOfTheTableAndDoesNothingAtTheHomeView) {
    Pan({960, 540}, {400, 200});
    EXPECT_EQ(Camera().position, Vec3(0, 0, -10)) << "the home view shows the whole table already";

    Wheel({960, 540}, 20);
    const Vec2 extent = TableCamera::TableExtent(Camera());
    const Vec2 room{extent.x - HalfWidth(), extent.y - kClosest};
    const struct {
        Vec2 stroke; // the table is dragged this way, in screen pixels
        Vec2 edge;   // the table edge the view comes to, as -1, 0 or 1 across and up
    } strokes[] = {{{-3000, 0}, {1, 0}},
                   {{3000, 0}, {-1, 0}},
                   {{0, 3000}, {0, 1}},
                   {{0, -3000}, {0, -1}},
                   {{2000, -2000}, {-1, -1}}};
    for (const auto& s : strokes) {
        SCOPED_TRACE(testing::Message() << "stroke " << s.stroke.x << "," << s.stroke.y);
        Camera().position = {0, 0, -10};
        Pan({960, 540}, Vec2{960, 540} + s.stroke);
        EXPECT_NEAR(Camera().position.x, s.edge.x * room.x, 1e-4f);
        EXPECT_NEAR(Camera().position.y, s.edge.y * room.y, 1e-4f);
        ExpectViewOnTable();
    }

    // Unclamped, the point grabbed stays under the pointer.
    Camera().position = {0, 0, -10};
    const Vec3 grabbed = Camera().ScreenToWorld({960, 540});
    Pan({960, 540}, {1060, 490});
    EXPECT_NEAR(Camera().ScreenToWorld({1060, 490}).x, grabbed.x, 1e-4f);
    EXPECT_NEAR(Camera().ScreenToWorld({1060, 490}).y, grabbed.y, 1e-4f);
}

TEST_F(TableCameraTest, ACardCarriedOnAZoomedAndPannedTableStaysUnderTheFingerAndSellsOnTheZone) {
    BasicEntity& card = Make(kA, {3, -1});
    Wheel(ToScreen({4, -2}), 20);
    Pan({960, 540}, {700, 400});
    ASSERT_NE(Camera().position, Vec3(0, 0, -10));

    const Vec2 grab = ToScreen({3.2f, -0.9f});
    const Vec2 cardFromFinger = ToScreen({3, -1}) - grab;
    runner.PressScreen(grab);
    Frames(1);
    const Vec2 drop = ToScreen({2.2f, 0.4f});
    for (int i = 1; i <= 6; ++i) {
        const Vec2 finger = grab + (drop - grab) * (static_cast<float>(i) / 6);
        runner.MoveScreen(finger);
        Frames(1);
        const Vec2 shown = ToScreen(card.gameObject().GetPosition().XY()) - finger;
        EXPECT_NEAR(shown.x, cardFromFinger.x, 0.01f) << "step " << i;
        EXPECT_NEAR(shown.y, cardFromFinger.y, 0.01f) << "step " << i;
    }
    runner.Release();
    Frames(1);
    EXPECT_NEAR(card.gameObject().GetPosition().x, 2, 1e-3f) << "landed where released";
    EXPECT_NEAR(card.gameObject().GetPosition().y, 0.3f, 1e-3f);

    // The zone is where it always was on the table, and a card carried onto it sells.
    EXPECT_EQ(scene.sellZone->GetPosition(), Vec3(kSellZoneCentre));
    const int stones = UserData().good3;
    runner.PressScreen(ToScreen({2, 0.3f}));
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        runner.MoveScreen(
            ToScreen({2 + (kSellZoneCentre.x - 2) * i / 6.0f, 0.3f + (kSellZoneCentre.y - 0.3f) * i / 6.0f}));
        Frames(1);
    }
    runner.Release();
    Frames(1);
    EXPECT_GT(UserData().good3, stones);
    EXPECT_EQ(CountOnTable(kA), 0);
}

// Upright the home view shows the middle of the table's width; one finger on the bare table pans along
// it to either side, and the sell zone stays in view whichever side it shows.
TEST_F(TableCameraTest, OneFingerOnTheBareTablePansAnUprightViewToEachSideWithTheSellZoneInView) {
    BasicEntity& card = Make(kA, {0.5f, 1.5f});
    Camera().SetScreenSize({1080, 2400});
    Frames(2);
    const Vec3 cardAt = card.gameObject().GetPosition();
    const auto drag = [this](Vec2 from, Vec2 to) {
        runner.PressScreen(from);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            runner.MoveScreen(from + (to - from) * (static_cast<float>(i) / 6));
            Frames(1);
        }
        runner.Release();
        Frames(1);
    };
    const Vec3 grabbed = Camera().ScreenToWorld({540, 1500});
    drag({540, 1500}, {440, 1500});
    EXPECT_NEAR(Camera().ScreenToWorld({440, 1500}).x, grabbed.x, 1e-4f) << "the bare table follows the finger";
    EXPECT_NEAR(Camera().position.y, 0, 1e-4f) << "the table's whole height is in view already";

    const float reach = TableCamera::TableExtent(Camera()).x - HalfWidth();
    ASSERT_GT(reach, 2) << "upright, much of the table's width lies beside the home view";
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        drag({540, 1500}, {540 - side * 1000, 1500});
        drag({540, 1500}, {540 - side * 1000, 1500});
        EXPECT_NEAR(Camera().position.x, side * reach, 1e-4f) << "up to the table's edge and no further";
        ExpectViewOnTable();
        const Vec2 zone = ToScreen(scene.sellZone->GetPosition().XY());
        EXPECT_TRUE(zone.x > 0 && zone.x < 1080 && zone.y > 0 && zone.y < 2400) << "the sell zone in view";
    }
    EXPECT_EQ(card.gameObject().GetPosition(), cardAt) << "panning moves no card";

    // A finger on a card carries it and leaves the view where it is.
    const Vec3 view = Camera().position;
    drag(ToScreen({0.5f, 1.5f}), ToScreen({0.5f, 0.5f}));
    EXPECT_EQ(Camera().position, view);
    EXPECT_NEAR(card.gameObject().GetPosition().y, 0.5f, 1e-3f);
}

// Upright the home view shows only the middle of the table's width: every pack spot lies there, clear of
// the sell zone, and so do the places around it where the pack deals its cards and the places where a
// new year's trader and visitor appear.
TEST_F(TableCameraTest, UprightThePackSpotsTheCardsAPackDealsAndTheNewYearsArrivalsLieInTheHomeView) {
    const BagIcon& pack =
        *runner.GetScene().Instantiate(PackShop::Instance()->_bagIcon, nullptr).GetComponent<BagIcon>();
    ASSERT_FALSE(pack._Transforms.empty());
    const Vec2 card{kCardWidth / 2, kCardHeight / 2};
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Camera().SetScreenSize(screen);
        Frames(1);
        const auto inView = [&](Vec2 centre) {
            const Vec2 topLeft = ToScreen(centre + Vec2{-card.x, card.y});
            const Vec2 bottomRight = ToScreen(centre + Vec2{card.x, -card.y});
            return topLeft.x >= 0 && topLeft.y >= 0 && bottomRight.x <= screen.x && bottomRight.y <= screen.y;
        };
        const Vec2 zone = scene.sellZone->GetPosition().XY();
        for (const Vec3& spot : PackShop::Instance()->bagpos) {
            SCOPED_TRACE(testing::Message() << "spot " << spot.x << "," << spot.y);
            EXPECT_TRUE(inView(spot.XY()));
            EXPECT_TRUE(std::abs(spot.x - zone.x) >= card.x + kSellZoneSize.x / 2 ||
                        std::abs(spot.y - zone.y) >= card.y + kSellZoneSize.y / 2)
                << "clear of the sell zone";
            for (const auto& point : pack._Transforms) {
                EXPECT_TRUE(inView(spot.XY() + point->GetLocalPosition().XY()))
                    << "a card dealt at " << point->GetLocalPosition().x;
            }
        }
        ASSERT_FALSE(Controll().tradingpos.empty());
        for (const auto& arrival : Controll().tradingpos) {
            EXPECT_TRUE(inView(arrival->GetPosition().XY())) << "an arrival at " << arrival->GetPosition().x;
        }
    }
}

TEST_F(TableCameraTest, ASecondFingerBeforeTheFirstMovedMakesAPinchAndLeavesTheStackAsItWas) {
    ParentEntity& stack = Stack({kA, kB, kA}, {-1, 0});
    // Taken once before both cases, so the second also shows that the first left the stack in
    // place.
    const Vec3 top = stack.GetTopParent()->gameObject().GetPosition();
    const struct {
        const char* name;
        bool sameFrame;
    } cases[] = {{"the second finger a frame later", false}, {"both fingers in one frame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera().orthographicSize = kTableZoom;
        Camera().position = {0, 0, -10};
        // The first finger on the stack's last card, which a carry would take from it.
        const Vec2 first = ToScreen({-1, -0.5f});
        const Vec2 second = first + Vec2{200, 0};
        runner.PressScreen(first);
        // The two orders take different paths: a frame later the card has been picked and must be
        // let go again, while in one frame it should not be picked at all.
        if (!c.sameFrame) {
            Frames(1);
            EXPECT_TRUE(Controll().targetObject) << "the first finger has picked the card";
        }
        runner.PressScreen(second, PointerId::Secondary);
        Frames(1);
        EXPECT_FALSE(Controll().targetObject) << "the press became the pinch's";
        // The fingers spread to twice their distance about their centre.
        for (int i = 1; i <= 6; ++i) {
            // Each finger moves out 100 pixels, so their distance grows from 200 to 400. Halving
            // the home size of 3.6 would give 1.8, and the limit holds it at 2.6.
            const float spread = 100 * static_cast<float>(i) / 6;
            runner.MoveScreen(first - Vec2{spread, 0});
            runner.MoveScreen(second + Vec2{spread, 0}, PointerId::Secondary);
            Frames(1);
        }
        EXPECT_NEAR(Camera().orthographicSize, kClosest, 1e-4f) << "twice as close, as far as the limit allows";
        // The first finger still began on a card. Its release must count as the pinch's end, not
        // as a drop or a tap on the stack.
        runner.Release();
        runner.Release(PointerId::Secondary);
        Frames(1);
        EXPECT_EQ(Ids(stack), (std::vector<int>{kA, kB, kA}));
        EXPECT_EQ(stack.GetTopParent()->gameObject().GetPosition(), top);
        EXPECT_FALSE(Controll().isDragging);
    }
}

TEST_F(TableCameraTest, ACarryUnderWayGoesOnWhileTheSecondFingerPansAndTheCardLandsUnderTheFirst) {
    BasicEntity& card = Make(kA, {0, 0});
    // Zoomed in first, as the home view leaves no room to pan.
    Wheel({960, 540}, 20);
    const Vec2 finger = ToScreen({0, 0});
    runner.PressScreen(finger);
    Frames(1);
    // 60 pixels are about 0.29 units at this zoom, enough to pass the tenth of a unit that starts
    // a carry.
    runner.MoveScreen(finger + Vec2{60, 0});
    Frames(1);
    ASSERT_TRUE(Controll().IsCarrying());

    const Vec3 before = Camera().position;
    runner.PressScreen({300, 300}, PointerId::Secondary);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        // The view moves with each step while the first finger rests. The card must be placed with
        // the camera of that same frame, or it would trail its finger by up to a step of 40 by 20
        // pixels.
        runner.MoveScreen(Vec2{300, 300} + Vec2{40, 20} * static_cast<float>(i), PointerId::Secondary);
        Frames(1);
        // In every frame, not only once the view has stopped.
        const Vec2 shown = ToScreen(card.gameObject().GetPosition().XY());
        EXPECT_NEAR(shown.x, finger.x + 60, 0.01f) << "the card stays under its finger, step " << i;
        EXPECT_NEAR(shown.y, finger.y, 0.01f) << "step " << i;
    }
    runner.Release(PointerId::Secondary);
    Frames(1);
    EXPECT_NE(Camera().position, before) << "the second finger pans";
    EXPECT_TRUE(Controll().IsCarrying()) << "and the carry goes on";
    runner.Release();
    Frames(1);
    // Converted after the pan, because the same screen point now lies elsewhere on the table.
    const Vec3 landed = Camera().ScreenToWorld(finger + Vec2{60, 0});
    EXPECT_NEAR(card.gameObject().GetPosition().x, landed.x, 1e-3f);
    EXPECT_NEAR(card.gameObject().GetPosition().y, landed.y, 1e-3f);
}

TEST_F(TableCameraTest, APackBoughtOnAZoomedTableAppearsAboveItsShopEntryAndARecipeBadgeRestsInTheMiddleOfTheView) {
    Wheel({300, 300}, 20);
    Pan({960, 540}, {1200, 300});
    const engine::Camera home = ScreenFit::HomeView(Camera());
    auto expectOnScreenAsAtHome = [&](Vec3 now, Vec3 atHome, const char* what) {
        const Vec2 seen = Camera().WorldToScreen(now);
        const Vec2 designed = home.WorldToScreen(atHome);
        EXPECT_NEAR(seen.x, designed.x, 0.01f) << what;
        EXPECT_NEAR(seen.y, designed.y, 0.01f) << what;
    };
    constexpr int kStarterKind = 101;
    Controll().InitBagInfo(2, Data().D_bagPriceList[kStarterKind]);
    ASSERT_EQ(PackShop::Instance()->BagIcons.size(), 1u);
    expectOnScreenAsAtHome(PackShop::Instance()->BagIcons[0]->gameObject().GetPosition(),
                           PackShop::Instance()->bagpos[2], "the pack stands over the third shop entry");

    engine::GameObject& pack = runner.GetScene().CreateObject("Pack");
    Controll().InitPeifang(Data().D_compose1.Sheet1.front()->ID, &pack);
    PeifangIcon* badge = nullptr;
    runner.GetScene().ForEachObject(
        [&](engine::GameObject& object) { badge = badge != nullptr ? badge : object.GetComponent<PeifangIcon>(); });
    ASSERT_NE(badge, nullptr);
    expectOnScreenAsAtHome(badge->restPosition, {0, 0, 0}, "the badge rests in the middle of the screen");
}

TEST(CraftBarPlacementTest, ABarStaysInAZoomedViewWhileItsCardIsInSightAndGoesAlongWhenItIsNot) {
    // Needs no scene or frames: the place is worked out from a card position and a camera alone.
    engine::Camera camera;
    camera.orthographicSize = kClosest;
    camera.position = {1, -1, -10};
    // The upper edge of the view: -1 + 2.6 = 1.6.
    const float top = -1 + kClosest;
    // Canvas sizes are in pixels at 100 a unit, so dividing by 200 gives half the height in units.
    const float barHalfHeight = kCraftBarCanvasSize.y / 200;
    // A card half out of the view's top: its bar comes down into the view.
    const Vec3 atTop = CraftBarPlacement::PlaceFor({1, top, 0}, camera);
    EXPECT_LE(atTop.y + barHalfHeight, top);
    // A card wholly out of view keeps its bar just above itself, off screen with it.
    const Vec3 beyond = CraftBarPlacement::PlaceFor({1, top + kCardHeight, 0}, camera);
    // Half a card up, half a bar more, and a gap of 0.04. A bar pulled into view here would hang
    // over the table with no card beneath it.
    EXPECT_NEAR(beyond.y, top + kCardHeight + kCardHeight / 2 + barHalfHeight + 0.04f, 1e-4f);
    // The same holds sideways: a bar whose card is out of view to the left keeps the card's x.
    EXPECT_EQ(CraftBarPlacement::PlaceFor({-7, 0, 0}, camera).x, -7);
}

} // namespace
