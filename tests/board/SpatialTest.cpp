#include "BoardFixture.h"

#include "board/CardPhysics.h"
#include "board/GeneralBouncyObject.h"
#include "board/SearchManager.h"
#include "platform/Collision2D.h"
#include "platform/Physics.h"
#include "platform/Rigidbody2D.h"

namespace {

TEST_F(BoardTest, TheDropQueryPutsTheLargestOverlapFirst) {
    BasicEntity& exact = Make(kA, {0, 0});
    BasicEntity& grazed = Make(kB, {1.0f, 0});
    Frames(1);
    // The query has the size of a card. It covers the first card fully, 1.1 * 1.3 = 1.43, but just
    // a strip 0.1 wide of the second, 0.13, so their order follows from the areas.
    const auto found = SearchManager::RectangleSearch({0, 0, 0}, {1.1f, 1.3f}, 0);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), &exact.gameObject());
    EXPECT_EQ(&found[1]->gameObject(), &grazed.gameObject());
    EXPECT_NEAR(SearchManager::CalculateOverlapArea(*found[0], {0, 0, 0}, {1.1f, 1.3f}), 1.1f * 1.3f, 1e-4f);
    EXPECT_TRUE(SearchManager::RectangleSearch({20, 20, 0}, {1.1f, 1.3f}, 0).empty());
}

TEST_F(BoardTest, AStackIsFoundAnywhereAlongItsColumn) {
    ParentEntity& stack = Stack({kA, kB, kX}, {0, 0});
    Controll().SetSimulated(false);
    Frames(1);
    // The strip reaches from y -0.65 to -0.45. One hit is expected, the object of the top card,
    // because that stands for the whole stack in a search.
    const auto found = SearchManager::RectangleSearch({0, -0.55f, 0}, {1.1f, 0.2f}, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &stack.GetTopParent()->gameObject());
}

class BounceTest : public BoardTest {
protected:
    engine::Rigidbody2D& Body(BasicEntity& card) { return *card.gameObject().GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(BounceTest, BodiesComeToRestBelowTheStopThreshold) {
    BasicEntity& slow = Make(kA, {-5, 0});
    BasicEntity& fast = Make(kB, {5, 0});
    // 0.09 lies below the stop threshold, so one step sets it to 0. The speed of 1 lies above it
    // and is multiplied by the damping once, which makes the result equal to the damping itself.
    Body(slow).SetVelocity({0.09f, 0});
    Body(fast).SetVelocity({1, 0});
    // Two frames of 1/60 s hold exactly one physics step of 0.02 s.
    runner.Frames(2);
    EXPECT_EQ(Body(slow).GetVelocity().Length(), 0.0f);
    // Cards are given their own damping by the card template.
    const float damping = fast.gameObject().GetComponent<GeneralBouncyObject>()->damping;
    EXPECT_EQ(damping, kCardBounceDamping);
    EXPECT_NEAR(Body(fast).GetVelocity().Length(), damping, 1e-5f);
}

// A card at rest is left alone by the steps until the game moves it; then it slows and stops as ever.
// Another card running into it bounces off and leaves it where the player saw it settle.
TEST_F(BounceTest, ACardAtRestIsDampedAgainWhateverMovesIt) {
    using engine::Rigidbody2D;
    struct Case {
        const char* how;
        void (*push)(Rigidbody2D& card, Rigidbody2D& other);
        bool moves;
    };
    const Case cases[] = {
        {"a velocity",
         [](Rigidbody2D& card, Rigidbody2D&) {
             card.SetVelocity({-1, 0});
         },
         true},
        {"an impulse",
         [](Rigidbody2D& card, Rigidbody2D&) {
             card.AddForce({-card.GetMass(), 0}, engine::ForceMode::Impulse);
         },
         true},
        {"a turn", [](Rigidbody2D& card, Rigidbody2D&) { card.SetAngularVelocity(90); }, false},
        {"another card running into it",
         [](Rigidbody2D&, Rigidbody2D& other) {
             other.SetVelocity({-6, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Entities().Dispose();
        runner.Frames(1);
        BasicEntity& card = Make(kA, {0, 0});
        BasicEntity& other = Make(kB, {1.5f, 0});
        runner.Frames(60);
        ASSERT_EQ(Body(card).GetVelocity().Length(), 0.0f);

        c.push(Body(card), Body(other));
        runner.Seconds(3);
        EXPECT_EQ(Body(card).GetVelocity().Length(), 0.0f);
        EXPECT_EQ(Body(card).GetAngularVelocity(), 0.0f);
        EXPECT_EQ(card.gameObject().GetPosition().x < 0, c.moves);
    }
}

TEST_F(BounceTest, AContactPushesStraightAwayOrToTheLowerRightFromTheSameSpot) {
    struct Case {
        engine::Vec2 other;
        engine::Vec2 direction;
    };
    // At 0.005 apart the centres count as the same spot: the push goes diagonally to the lower
    // right, not straight down as the offset alone would give.
    const Case cases[] = {{{1, 0}, {-1, 0}}, {{0, 0.005f}, {0.70710677f, -0.70710677f}}};
    for (const Case& c : cases) {
        Entities().Dispose();
        runner.Frames(1);
        BasicEntity& card = Make(kA, {0, 0});
        BasicEntity& other = Make(kB, c.other);
        runner.Frames(2);
        // Put both back where the case wants them; a query brings the bodies in line with the objects.
        card.gameObject().SetPosition({0, 0, 0});
        other.gameObject().SetPosition(engine::Vec3(c.other));
        runner.GetScene().GetPhysics().OverlapPoint({0, 0});
        // The frames above have already let the cards push each other. Clearing the velocity
        // leaves the impulse of the direct call below as the whole result.
        Body(card).SetVelocity({0, 0});
        engine::Collision2D contact;
        contact.rigidbody = &Body(other);
        auto& bounce = *card.gameObject().GetComponent<GeneralBouncyObject>();

        bounce.OnCollisionEnter2D(contact);

        const engine::Vec2 v = Body(card).GetVelocity();
        const float speed = bounce.bounceForce / Body(card).GetMass();
        EXPECT_NEAR(v.x, c.direction.x * speed, 1e-4f);
        EXPECT_NEAR(v.y, c.direction.y * speed, 1e-4f);
    }
}

TEST_F(BounceTest, TouchingCardsArePushedApartAndSettle) {
    BasicEntity& left = Make(kA, {-0.4f, 0});
    BasicEntity& right = Make(kB, {0.4f, 0});
    runner.Frames(30);
    EXPECT_LT(left.gameObject().GetPosition().x, -0.4f);
    EXPECT_GT(right.gameObject().GetPosition().x, 0.4f);
    runner.Frames(300);
    EXPECT_EQ(Body(left).GetVelocity().Length(), 0.0f);
    // The cards start 0.8 apart, overlapping by 0.3, and must end with more than a card's width of
    // 1.1 between their centres.
    EXPECT_GT(right.gameObject().GetPosition().x - left.gameObject().GetPosition().x, 1.1f);
}

} // namespace

TEST_F(BounceTest, ACardMadeAgainstARestingStackMovesItByAFractionOfACard) {
    ParentEntity& stack = Stack({kA, kB, kB});
    runner.Frames(60);
    engine::GameObject& top = stack.GetTopParent()->gameObject();
    const engine::Vec3 before = top.GetPosition();
    // Made with a third of its width over the stack's column, as a product beside a stack can be.
    BasicEntity& made = Make(kA, {before.x + 0.75f, before.y - 0.3f});
    runner.Frames(300);
    // The stack may give way by less than 0.3, about a quarter of a card's width, although the new
    // card starts overlapping its column.
    EXPECT_LT(engine::Distance(top.GetPosition(), before), 0.3f);
    EXPECT_EQ(Body(made).GetVelocity().Length(), 0.0f) << "and both come to rest";
}
