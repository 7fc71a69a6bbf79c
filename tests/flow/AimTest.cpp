// The card a drop joins is the one highlighted while carrying, and both are what the player sees
// under the carried card: the face drawn in front, not a card beneath it that the box overlaps more.

#include "CaseNames.h"
#include "TableFixture.h"

#include "flow/DropVerdict.h"
#include "platform/Rigidbody2D.h"

namespace {

struct Laid {
    std::vector<int> cards; // one card, or a stack top first
    engine::Vec2 at;
};

struct Layout {
    const char* what;
    std::vector<Laid> table; // laid in this order: a later one is drawn in front of an earlier one
    engine::Vec2 drop;       // where the carried card's middle is let go
    std::size_t aimed;       // which of the table the player sees under it
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.what;
}

class AimTest : public TableTest, public testing::WithParamInterface<Layout> {};

TEST_P(AimTest, TheHighlightedCardIsTheOneSeenUnderTheCarriedCardAndTheDropJoinsIt) {
    const Layout& layout = GetParam();
    std::vector<BasicEntity*> tops;
    for (const Laid& laid : layout.table) {
        BasicEntity* top =
            laid.cards.size() == 1 ? &Make(laid.cards.front(), laid.at) : Stack(laid.cards, laid.at).GetTopParent();
        // A table at rest, as the player looks at it: overlapping cards that lie still.
        top->gameObject().GetComponent<engine::Rigidbody2D>()->RestAt(engine::Vec3(laid.at));
        tops.push_back(top);
    }
    const engine::Vec2 from{-4, 2};
    BasicEntity& carried = Make(kB, from);
    Frames(1);

    runner.PressWorld(from);
    Frames(1);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        runner.MoveWorld(from + (layout.drop - from) * t);
        Frames(1);
    }
    const DropVerdict shown = Controll().dropPreview;
    ASSERT_EQ(shown.kind, DropVerdict::Kind::join);
    EXPECT_EQ(shown.below.Get(), tops[layout.aimed]) << "the highlight";
    runner.Release();
    Frames(1);

    const ParentEntity* joined = carried.ParentEntityInfo();
    ASSERT_NE(joined, nullptr) << "the drop joined nothing";
    EXPECT_EQ(joined->GetTopParent(), tops[layout.aimed]) << "the join";
}

// Cards 1.1 wide and 1.3 high; a stack hangs each card 0.25 below the one above it, and its lower
// cards are drawn in front of the upper ones and of lone cards.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AimTest,
    testing::Values(
        Layout{"ACardLaidMostlyOverAnother", {{{kA}, {0, 0}}, {{kA}, {0.3f, 0}}}, {-0.1f, 0}, 1},
        Layout{"TwoCardsSideBySideOverlapping", {{{kA}, {0, 0}}, {{kA}, {0.8f, 0}}}, {0.35f, 0}, 1},
        Layout{"TheCardBeneathWhereItShows", {{{kA}, {0, 0}}, {{kA}, {0.8f, 0}}}, {-0.3f, 0}, 0},
        Layout{"ACornerOfACardInFront", {{{kA}, {0, 0}}, {{kA}, {1.0f, 1.1f}}}, {0.1f, 0.1f}, 0},
        Layout{
            "AStacksLowerCardsInFrontOfALoneCard", {{{kA}, {0.7f, -0.6f}}, {{kA, kA, kA}, {0, 0}}}, {0.45f, -0.7f}, 1},
        Layout{"ALoneCardLaidLaterStillUnderAStacksLowerCards",
               {{{kA, kA, kA}, {0, 0}}, {{kA}, {0.5f, 0.5f}}},
               {0.15f, 0.2f},
               0},
        Layout{"ALoneCardLaidOverAStacksTop", {{{kA, kA, kA}, {0, 0}}, {{kA}, {0.5f, 0.5f}}}, {0.5f, 0.7f}, 1}),
    testing_cases::ByLabel());

} // namespace
