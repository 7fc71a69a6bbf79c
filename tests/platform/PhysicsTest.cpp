#include "platform/Physics.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/HeadlessRunner.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Half of this is 0.55 by 0.65, the reach of a card from its centre; the distances in the tests
// below are worked out from it.
constexpr Vec2 kCardSize{1.1f, 1.3f};
constexpr LayerMask kPointerLayers = MaskOf(Layer::Child, Layer::Parent, Layer::GameCollider);

enum class WithBody { No, Yes };

// The parent is given at creation and the position set afterwards in world space, so a card under
// a moved parent would still land at `position`. Without a body the collider lies on a static
// body, which serves the tests as a wall.
GameObject& MakeCard(Scene& scene, Vec2 position, int layer = Layer::GameCollider, WithBody body = WithBody::Yes,
                     GameObject* parent = nullptr) {
    GameObject& card = scene.CreateObject("card", parent);
    card.layer = layer;
    card.SetPosition(Vec3(position));
    if (body == WithBody::Yes) {
        card.AddComponent<Rigidbody2D>();
    }
    card.AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = kCardSize});
    return card;
}

// Dereferences without a check, so the card needs a Rigidbody2D: made with WithBody::Yes, or given
// one later.
Rigidbody2D& BodyOf(GameObject& card) {
    return *card.GetComponent<Rigidbody2D>();
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Keeps the order of the query's result, so comparing with a list checks the order as well as the
// objects found.
std::vector<GameObject*> Objects(const std::vector<Ref<BoxCollider2D>>& colliders) {
    std::vector<GameObject*> objects;
    for (const Ref<BoxCollider2D>& collider : colliders) {
        objects.push_back(&collider->gameObject());
    }
    return objects;
}

// Turns an empty result into nullptr, which lets a miss be compared with the same EXPECT_EQ as a
// hit.
GameObject* PointHit(Scene& scene, Vec2 point, LayerMask layers = kAllLayers) {
    const Ref<BoxCollider2D> hit = scene.GetPhysics().OverlapPoint(point, layers);
    return hit ? &hit->gameObject() : nullptr;
}

/// Writes down whom its object touched.
struct ContactLog : Component {
    // Copies, kept after the callback returns. Their references read as empty once the object they
    // name has gone, which the test with Shatters relies on.
    std::vector<Collision2D> contacts;
    void OnCollisionEnter2D(const Collision2D& collision) override { contacts.push_back(collision); }
};

/// Destroys its own object on its first contact and drops a fresh card in its place.
struct Shatters : Component {
    void OnCollisionEnter2D(const Collision2D&) override {
        Scene& scene = gameObject().scene();
        // The new card gets no Shatters, so it cannot break in turn, and no body, so it stays
        // where the old one broke. It is made while the old card still exists, since Destroy takes
        // effect at the end of the frame.
        MakeCard(scene, gameObject().GetPosition().XY(), Layer::GameCollider, WithBody::No);
        scene.Destroy(gameObject());
    }
};

// Two cards 4 units apart that meet head on within a second.
struct HeadOn {
    // The near edges are 4 - 1.1 = 2.9 apart and close at 4 units a second, so the cards touch
    // after about 0.73 s.
    explicit HeadOn(Scene& scene)
        : left(MakeCard(scene, {-2, 0})), right(MakeCard(scene, {2, 0})), leftLog(left.AddComponent<ContactLog>()),
          rightLog(right.AddComponent<ContactLog>()) {
        BodyOf(left).SetVelocity({2, 0});
        BodyOf(right).SetVelocity({-2, 0});
    }
    // The two cards must stay declared ahead of the logs: members are initialised in declaration
    // order, and the logs are added to the cards.
    GameObject& left;
    GameObject& right;
    ContactLog& leftLog;
    ContactLog& rightLog;
};

TEST(PhysicsQueryTest, PointQueryKeepsToTheLayersAskedAndPrefersTheNewestCollider) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& lone = MakeCard(scene, {0, 0});
    GameObject& enemy = MakeCard(scene, {0.3f, 0}, Layer::Enemy);
    GameObject& stacked = MakeCard(scene, {0.6f, 0}, Layer::Child);

    // The point lies in all three boxes, which span -0.55 to 0.55, -0.25 to 0.85 and 0.05 to 1.15,
    // so the last one made wins.
    EXPECT_EQ(PointHit(scene, {0.3f, 0}), &stacked);
    EXPECT_EQ(PointHit(scene, {-0.5f, 0}, kPointerLayers), &lone);
    // Here the first card covers the point too; the mask is what leaves just the enemy.
    EXPECT_EQ(PointHit(scene, {-0.2f, 0}, MaskOf(Layer::Enemy)), &enemy);
    EXPECT_EQ(PointHit(scene, {3, 0}), nullptr);

    // The layer is read when physics next looks, not when the collider was made.
    lone.layer = Layer::Attack;
    EXPECT_EQ(PointHit(scene, {-0.5f, 0}, kPointerLayers), nullptr);
}

TEST(PhysicsQueryTest, CircleFindsEveryColliderItReachesInCreationOrder) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& grazed = MakeCard(scene, {2.5f, 0});           // nearest edge 1.95 from the centre
    GameObject& missed = MakeCard(scene, {2.6f, 0});           // nearest edge 2.05
    // Its near corner is at (1.75, 1.65), about 2.41 from the centre, although both coordinates
    // are below the radius of 2.
    GameObject& pastTheCorner = MakeCard(scene, {2.3f, 2.3f}); // inside the circle's box, outside the circle
    GameObject& underneath = MakeCard(scene, {0, 0}, Layer::Enemy);
    (void)missed;
    (void)pastTheCorner;

    // The card at the centre comes last because it was made last; distance plays no part in the
    // order.
    EXPECT_EQ(Objects(scene.GetPhysics().OverlapCircleAll({0, 0}, 2)),
              (std::vector<GameObject*>{&grazed, &underneath}));
    EXPECT_EQ(Objects(scene.GetPhysics().OverlapCircleAll({0, 0}, 2, MaskOf(Layer::GameCollider))),
              (std::vector<GameObject*>{&grazed}));
}

TEST(PhysicsQueryTest, TurnedBoxTestsItsOwnShape) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    // Unit boxes: one beside the query box's right corner once turned, one beside its upper right
    // corner before turning, and one lying a hair's breadth from its right edge.
    auto makeBox = [&](Vec2 at) -> GameObject& {
        GameObject& object = scene.CreateObject("box");
        object.SetPosition(Vec3(at));
        object.AddComponent<BoxCollider2D>();
        return object;
    };
    GameObject& east = makeBox({1.1f, 0});
    GameObject& northEast = makeBox({1.1f, 1.1f});
    makeBox({1.005f, -3});

    PhysicsWorld& physics = scene.GetPhysics();
    // Turned by 45 degrees, the unit box reaches 0.707 along the x axis, past the east box's edge
    // at 0.6. Its upper right side now runs along x + y = 0.707, well short of the other box's
    // corner at (0.6, 0.6).
    EXPECT_EQ(Objects(physics.OverlapBoxAll({0, 0}, {1, 1}, 45)), (std::vector<GameObject*>{&east}));
    // Unturned, the query box ends at 0.5, so both boxes are 0.1 away from it.
    EXPECT_TRUE(physics.OverlapBoxAll({0, 0}, {1, 1}, 0).empty());
    // The box at x = 1.005 begins at 0.505. A gap of 0.005 must not count as an overlap, whatever
    // margin the physics library keeps around its shapes.
    EXPECT_TRUE(physics.OverlapBoxAll({0, -3}, {1, 1}, 0).empty());
    // The two boxes meet at x = 0.6 and share their whole height there, so boxes that just touch
    // do count.
    EXPECT_EQ(Objects(physics.OverlapBoxAll({0.1f, 1.1f}, {1, 1}, 0)), (std::vector<GameObject*>{&northEast}));
}

TEST(PhysicsQueryTest, ColliderBoundsAndResizingFollowTheObject) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& top = MakeCard(scene, {2, 3});
    auto& collider = *top.GetComponent<BoxCollider2D>();
    // A three-card stack's column.
    collider.SetSize({1.1f, 1.8f});
    // The column is 0.5 taller than a card, and moving it down by half of that keeps its upper
    // edge 0.65 above the object.
    collider.SetOffset({0, -0.25f});

    const Bounds2D bounds = collider.Bounds();
    // The centre is (2, 2.75) after the offset, and half the size is (0.55, 0.9).
    ExpectNear(bounds.min, {1.45f, 1.85f});
    ExpectNear(bounds.max, {2.55f, 3.65f});
    // A plain card here would end at y = 2.35, so this point is hit only if the query sees the new
    // size and offset.
    EXPECT_EQ(PointHit(scene, {2, 1.9f}), &top);
    // The mass equals the area, 1.98, so resizing a collider has to update the mass of its body as
    // well.
    EXPECT_NEAR(BodyOf(top).GetMass(), 1.1f * 1.8f, 1e-4f);
}

TEST(PhysicsSyncTest, BodiesFollowMovedTransformsAndTransformsFollowBodies) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& card = MakeCard(scene, {0, 0});
    GameObject& wall = MakeCard(scene, {0, 5}, Layer::Default, WithBody::No);
    GameObject& table = scene.CreateObject("table");
    GameObject& held = MakeCard(scene, {1, 0}, Layer::GameCollider, WithBody::Yes, &table);
    runner.Frames(1);

    card.SetPosition({3, 4, 0});
    wall.SetPosition({-3, 5, 0});
    table.SetPosition({10, 10, 0});
    // No frame has run since the moves, so the query itself must bring the bodies in line first.
    // The held card was never moved directly; its table carried it from (1, 0) to (11, 10).
    EXPECT_EQ(PointHit(scene, {3, 4}), &card);
    EXPECT_EQ(PointHit(scene, {-3, 5}), &wall);
    EXPECT_EQ(PointHit(scene, {11, 10}), &held);
    EXPECT_EQ(PointHit(scene, {1, 0}), nullptr);
    runner.Frames(1);
    ExpectNear(BodyOf(card).GetPosition(), {3, 4});
    ExpectNear(BodyOf(held).GetPosition(), {11, 10});

    BodyOf(card).SetVelocity({1, 0});
    BodyOf(held).SetVelocity({0, -1});
    const float z = 7;
    // Moving the object, even just in depth, must not cost the body the velocity set above.
    // Physics then writes back x and y and has to leave z alone.
    card.SetPosition({3, 4, z});
    runner.Seconds(1);
    ExpectNear(card.GetPosition().XY(), {4, 4});
    EXPECT_EQ(card.GetPosition().z, z);
    ExpectNear(held.GetPosition().XY(), {11, 9});
    // The step moves the body in world space, so the local position is worked out against the
    // table at (10, 10): (11, 9) becomes (1, -1).
    ExpectNear(held.GetLocalPosition().XY(), {1, -1});
}

// Physics brings in line only what changed since it last looked; each change below must still reach it.
TEST(PhysicsSyncTest, EveryKindOfChangeReachesTheNextQuery) {
    struct Table {
        GameObject& root;
        GameObject& middle;
        GameObject& card; // under both, at (1, 0) to begin with
        GameObject& other;
        GameObject& wall; // on a static body of its own
    };
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas capture nothing and get what they change
        // through the arguments.
        void (*apply)(HeadlessRunner&, Table&);
        // Where the card is looked for after the change: its new place if it should be found, its
        // old one if it should have gone.
        Vec2 point;
        bool cardFound;
    };
    const Case cases[] = {
        {"a grandparent moves",
         [](HeadlessRunner&, Table& t) {
             t.root.SetPosition({5, 0, 0});
         },
         {6, 0},
         true},
        {"a grandparent moves twice, read between",
         [](HeadlessRunner&, Table& t) {
             t.root.SetPosition({5, 0, 0});
             (void)t.card.GetPosition();
             // The read in between may have stored the card's world position, so this second move
             // has to make it stale again.
             t.root.SetPosition({9, 0, 0});
         },
         {10, 0},
         true},
        {"the card moves under a moved parent",
         [](HeadlessRunner&, Table& t) {
             t.middle.SetPosition({0, 3, 0});
             // Both changes must add up: (0, 3) from the parent and (2, 0) from the card itself.
             t.card.SetLocalPosition({2, 0, 0});
         },
         {2, 3},
         true},
        {"a parent turns inactive", [](HeadlessRunner&, Table& t) { t.middle.SetActive(false); }, {1, 0}, false},
        {"a grandparent is destroyed",
         [](HeadlessRunner& r, Table& t) { r.GetScene().Destroy(t.root); },
         {1, 0},
         false},
        {"the collider is destroyed",
         [](HeadlessRunner& r, Table& t) { r.GetScene().Destroy(*t.card.GetComponent<BoxCollider2D>()); },
         {1, 0},
         false},
        {"the card's layer leaves the matrix",
         [](HeadlessRunner& r, Table& t) {
             t.card.layer = Layer::Enemy;
             // The matrix decides which layers touch, not what a query finds, so the card is still
             // expected at its place.
             r.GetScene().GetPhysics().SetLayersCollide(Layer::Enemy, Layer::Enemy, false);
         },
         {1, 0},
         true},
        {"the card goes under an inactive object",
         [](HeadlessRunner&, Table& t) {
             // The card's own active flag stays set; it goes out of play through its new parent.
             t.other.SetActive(false);
             t.card.SetParent(&t.other);
         },
         {1, 0},
         false},
        // The card then stands where the destroyed one stood in the physics world's lists, and a new
        // card where the card stood; a frame without a physics step takes the other card away before
        // physics looks again.
        {"another card is destroyed as the card moves",
         [](HeadlessRunner& r, Table& t) {
             t.card.SetPosition({1, 7, 0});
             r.GetScene().Destroy(t.other);
             r.SetTimeScale(0);
             r.Frames(1);
             MakeCard(r.GetScene(), {-20, 0});
         },
         {1, 7},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        HeadlessRunner runner;
        Scene& scene = runner.GetScene();
        // Made before the card, so that in the last case its removal can shift the card's place in
        // the physics world's lists.
        GameObject& other = MakeCard(scene, {-6, 0});
        GameObject& root = scene.CreateObject("root");
        GameObject& middle = scene.CreateObject("middle", &root);
        // The elements of a braced list are evaluated from left to right, so the card is made
        // before the wall.
        Table table{root, middle, MakeCard(scene, {1, 0}, Layer::GameCollider, WithBody::Yes, &middle), other,
                    MakeCard(scene, {0, -6}, Layer::Default, WithBody::No)};
        // The first frame holds no fixed step, so it takes two for physics to have stepped once
        // before the change.
        runner.Frames(2);
        ASSERT_EQ(PointHit(scene, {1, 0}), &table.card);

        c.apply(runner, table);
        // An unrelated object moves as well in each case, to show that handling the first change
        // does not lose a second one.
        table.wall.SetPosition({0, -9, 0});
        const bool found = PointHit(scene, c.point) == &table.card;
        EXPECT_EQ(found, c.cardFound);
        EXPECT_EQ(PointHit(scene, {0, -9}), &table.wall);
        if (found) {
            // Asking for one layer must agree with the layer the card has now, which differs from
            // its first one in the matrix case alone.
            EXPECT_EQ(PointHit(scene, c.point, MaskOf(Layer::GameCollider)) == &table.card,
                      table.card.layer == Layer::GameCollider);
        }
    }
}

/// Counts its fixed steps.
struct CountsSteps : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(PhysicsSyncTest, WhatWaitsForABodyToMoveResumesWheneverItMay) {
    enum class Resumes { Never, InTheNextStep, AfterIt, Eventually };
    struct Case {
        const char* what;
        void (*apply)(Scene&, GameObject& card);
        Resumes resumes;
    };
    const Case cases[] = {
        {"nothing", [](Scene&, GameObject&) {}, Resumes::Never},
        {"a velocity",
         [](Scene&, GameObject& card) {
             BodyOf(card).SetVelocity({1, 0});
         },
         Resumes::InTheNextStep},
        {"an impulse",
         [](Scene&, GameObject& card) {
             BodyOf(card).AddForce({1, 0}, ForceMode::Impulse);
         },
         Resumes::InTheNextStep},
        {"a force",
         [](Scene&, GameObject& card) {
             BodyOf(card).AddForce({1, 0});
         },
         Resumes::InTheNextStep},
        {"a turn", [](Scene&, GameObject& card) { BodyOf(card).SetAngularVelocity(5); }, Resumes::InTheNextStep},
        // Put somewhere else, the body is woken to look around, and the step leaves it awake.
        {"a step awake",
         [](Scene&, GameObject& card) {
             card.SetPosition({3, 0, 0});
         },
         Resumes::AfterIt},
        // The body goes at the end of the frame.
        {"the body's end", [](Scene& scene, GameObject& card) { scene.Destroy(BodyOf(card)); }, Resumes::Eventually},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessRunner runner;
        Scene& scene = runner.GetScene();
        GameObject& card = MakeCard(scene, {0, 0});
        auto& counter = card.AddComponent<CountsSteps>();
        const auto& clock = scene.CreateObject("clock").AddComponent<CountsSteps>();
        runner.Seconds(1); // long enough for Box2D to put the body to sleep
        BodyOf(card).PauseUntilMoved(counter);
        const int paused = counter.steps;
        runner.Seconds(0.1);
        ASSERT_EQ(counter.steps, paused);

        c.apply(scene, card);
        for (const int before = clock.steps; clock.steps == before;) {
            runner.Frames(1); // at most one step a frame
        }
        if (c.resumes != Resumes::Eventually) {
            EXPECT_EQ(counter.steps - paused, c.resumes == Resumes::InTheNextStep ? 1 : 0);
        }
        runner.Seconds(0.1);
        EXPECT_EQ(counter.steps > paused, c.resumes != Resumes::Never);
    }
}

TEST(PhysicsSyncTest, NothingMovesOrTouchesAtTimeScaleZero) {
    HeadlessRunner runner;
    HeadOn cards(runner.GetScene());
    runner.SetTimeScale(0);
    // Two seconds would be plenty for the cards to meet at full speed.
    runner.Seconds(2);
    ExpectNear(cards.left.GetPosition().XY(), {-2, 0});
    EXPECT_TRUE(cards.leftLog.contacts.empty());

    runner.SetTimeScale(1);
    runner.Seconds(1);
    // The velocities set before the pause still hold, and a lasting touch is reported once rather
    // than in each step.
    EXPECT_EQ(cards.leftLog.contacts.size(), 1u);
}

TEST(PhysicsContactTest, BothSidesHearOfAContactWithTheOtherSidesParts) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    HeadOn cards(scene);
    GameObject& faller = MakeCard(scene, {5, 0});
    auto& fallerLog = faller.AddComponent<ContactLog>();
    // It has 3 - 1.3 = 1.7 to fall at 2 units a second, so it reaches the wall after 0.85 s,
    // inside the second that is run.
    BodyOf(faller).SetVelocity({0, -2});
    GameObject& wall = MakeCard(scene, {5, -3}, Layer::Default, WithBody::No);
    auto& wallLog = wall.AddComponent<ContactLog>();
    runner.Seconds(1);

    ASSERT_EQ(cards.leftLog.contacts.size(), 1u);
    const Collision2D& seenByLeft = cards.leftLog.contacts[0];
    EXPECT_EQ(seenByLeft.gameObject.Get(), &cards.right);
    EXPECT_EQ(seenByLeft.collider.Get(), cards.right.GetComponent<BoxCollider2D>());
    EXPECT_EQ(seenByLeft.rigidbody.Get(), &BodyOf(cards.right));
    ASSERT_EQ(cards.rightLog.contacts.size(), 1u);
    EXPECT_EQ(cards.rightLog.contacts[0].gameObject.Get(), &cards.left);

    ASSERT_EQ(wallLog.contacts.size(), 1u);
    EXPECT_EQ(wallLog.contacts[0].rigidbody.Get(), &BodyOf(faller));
    ASSERT_EQ(fallerLog.contacts.size(), 1u);
    EXPECT_EQ(fallerLog.contacts[0].gameObject.Get(), &wall);
    // The wall lies on a static body of its own.
    EXPECT_FALSE(fallerLog.contacts[0].rigidbody);
}

TEST(PhysicsContactTest, ACallbackMayDestroyItsObjectAndMakeAnother) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    HeadOn cards(scene);
    cards.left.AddComponent<Shatters>();
    // The reference in `cards` dangles once the card is gone; this one can still be asked.
    Ref<GameObject> left = cards.left;

    runner.Seconds(1);
    EXPECT_FALSE(left);
    // Later contacts are with the card that took the left one's place.
    ASSERT_FALSE(cards.rightLog.contacts.empty());
    // The first contact was with the shattered card, so its record now names nobody.
    EXPECT_FALSE(cards.rightLog.contacts[0].gameObject);
    // The right card and the card that took the left one's place.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    // Steps the world further with the old card gone, to show that a change made inside a callback
    // leaves it usable.
    runner.Seconds(1);
}

TEST(PhysicsContactTest, SleepingBodiesMovedOntoEachOtherTouch) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& still = MakeCard(scene, {0, 0});
    auto& log = still.AddComponent<ContactLog>();
    GameObject& moved = MakeCard(scene, {5, 0});
    runner.Seconds(1); // long enough for Box2D to put both to sleep

    // Neither card has a velocity, so the touch can come just from the 0.6 by which they now
    // overlap. The move has to wake the body, as Box2D makes no new contact between two sleeping
    // ones.
    moved.SetPosition({0.5f, 0, 0});
    runner.Frames(2);
    EXPECT_EQ(log.contacts.size(), 1u);
}

TEST(PhysicsContactTest, LayersTakenOutOfTheMatrixDoNotTouch) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    HeadOn cards(scene);
    cards.right.layer = Layer::Enemy;
    scene.GetPhysics().SetLayersCollide(Layer::Enemy, Layer::GameCollider, false);
    // Asked with the layers the other way round, since the setting holds for both orders.
    EXPECT_FALSE(scene.GetPhysics().LayersCollide(Layer::GameCollider, Layer::Enemy));
    // Twice the time the cards need to meet; by then they have passed through each other.
    runner.Seconds(1.5);
    EXPECT_TRUE(cards.leftLog.contacts.empty());
}

TEST(PhysicsSimulatedTest, BodiesOutOfPlayNeitherTouchNorAreFound) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    HeadOn cards(scene);
    GameObject& hidden = MakeCard(scene, {0, 4});
    GameObject& switchedOff = MakeCard(scene, {0, 6});
    Rigidbody2D& right = BodyOf(cards.right);
    right.SetSimulated(false);
    hidden.SetActive(false);
    // This switches off the collider alone; its object and body stay active.
    switchedOff.GetComponent<BoxCollider2D>()->SetEnabled(false);

    EXPECT_EQ(PointHit(scene, {2, 0}), nullptr);
    EXPECT_EQ(PointHit(scene, {0, 4}), nullptr);
    EXPECT_EQ(PointHit(scene, {0, 6}), nullptr);
    EXPECT_TRUE(scene.GetPhysics().OverlapCircleAll({2, 0}, 0.5f).empty());
    runner.Seconds(3); // the left card passes right through
    EXPECT_TRUE(cards.leftLog.contacts.empty());
    // At 2 units a second it goes from -2 to 4, past the place where the other card stands.
    EXPECT_GT(cards.left.GetPosition().x, 3);
    ExpectNear(cards.right.GetPosition().XY(), {2, 0});

    // Put down again, a card lies still, whatever it was given meanwhile.
    right.AddForce({50, 0}, ForceMode::Impulse);
    right.SetSimulated(true);
    hidden.SetActive(true);
    EXPECT_EQ(PointHit(scene, {2, 0}), &cards.right);
    EXPECT_EQ(PointHit(scene, {0, 4}), &hidden);
    runner.Seconds(1);
    // Neither the velocity of -2 from HeadOn nor the impulse may be left over. The left card is at
    // 4 by now and moving away, so it cannot push this one.
    ExpectNear(cards.right.GetPosition().XY(), {2, 0});
}

TEST(PhysicsSimulatedTest, ACollidersBodyCanComeAndGo) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& card = MakeCard(scene, {0, 0}, Layer::GameCollider, WithBody::No);
    // The body comes after the collider here, the reverse of MakeCard, so the collider must move
    // over to it from its static body.
    auto& body = card.AddComponent<Rigidbody2D>();
    EXPECT_EQ(card.GetComponent<BoxCollider2D>()->AttachedRigidbody().Get(), &body);
    body.SetVelocity({1, 0});
    runner.Seconds(1);
    ExpectNear(card.GetPosition().XY(), {1, 0});

    scene.Destroy(body);
    runner.Frames(1);
    EXPECT_FALSE(card.GetComponent<BoxCollider2D>()->AttachedRigidbody());
    // The collider falls back to a static body at the card's current place. It reaches from 0.45
    // to 1.55 there, whereas at its starting place it would end at 0.55.
    EXPECT_EQ(PointHit(scene, {1.5f, 0}), &card);
}

} // namespace
} // namespace engine
