#include "TableFixture.h"

#include "board/combat/CombatTimings.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>

namespace {

constexpr int kEnemy = 950; // attack 1, health 7; drops kA and kB for sure, never kX

class CombatTest : public TableTest {
protected:
    engine::Vec3 At(const BasicEntity& card) const { return card.gameObject().GetPosition(); }

    void Seconds(float seconds) { Frames(engine::HeadlessRunner::FramesIn(seconds)); }

    /// Runs frames until `done` holds, at most `seconds`; false when it never did.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int frame = 0; frame < engine::HeadlessRunner::FramesIn(seconds); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    bool Listed(const BasicEntity* card) {
        return std::ranges::any_of(Entities().GoodIcons, [card](const auto& ref) { return ref.Get() == card; });
    }

    /// A fight begun by touch takes both onto the attack layer; one begun by a step leaves them on theirs.
    static void ExpectFighting(const BasicEntity& card, const BasicEntity& opponent,
                               int layer = engine::Layer::Attack) {
        EXPECT_EQ(card.basicState, BasicState::attack);
        EXPECT_EQ(card.Opponent(), &opponent);
        EXPECT_EQ(card.gameObject().layer, layer);
        EXPECT_TRUE(card.face.fightgoj->ActiveSelf());
    }

    static void ExpectAtRest(const BasicEntity& card, int restingLayer) {
        EXPECT_EQ(card.basicState, BasicState::normal);
        EXPECT_EQ(card.gameObject().layer, restingLayer);
        EXPECT_FALSE(card.face.fightgoj->ActiveSelf());
    }

    /// A human and an enemy laid over each other: the contact in the first physics step starts the fight.
    std::pair<BasicEntity*, BasicEntity*> TouchFight(engine::Vec2 at = {0, 0}) {
        BasicEntity& human = Make(kHuman, at);
        BasicEntity& enemy = Make(kEnemy, {at.x + 0.4f, at.y});
        Frames(2);
        return {&human, &enemy};
    }
};

TEST_F(CombatTest, AnEnemyWithNoHumanOnTheTableKeepsSearchingWhereItIs) {
    BasicEntity& enemy = Make(kEnemy, {1, 1});
    Make(kA, {-2, 0});

    Seconds(7);

    EXPECT_EQ(enemy.basicState, BasicState::searching);
    EXPECT_EQ(enemy.Opponent(), nullptr);
    EXPECT_NEAR(At(enemy).x, 1, 1e-4f);
    EXPECT_NEAR(At(enemy).y, 1, 1e-4f);
}

// A card lying still leaves the frames alone; becoming an enemy brings it back to hunt.
TEST_F(CombatTest, ACardThatBecomesAnEnemyAfterLyingStillGoesHunting) {
    BasicEntity& human = Make(kHuman, {3, 0});
    BasicEntity& card = Make(kA, {0, 0});
    Seconds(1);

    card.NewSetData(Data().D_itemList[kEnemy]);
    Frames(1);
    EXPECT_EQ(card.basicState, BasicState::searching);
    EXPECT_EQ(card.Opponent(), &human);
}

TEST_F(CombatTest, OfTwoEquallyNearHumansTheLaterOnTheTableIsHunted) {
    Make(kHuman, {-3, 0});
    BasicEntity& later = Make(kHuman, {3, 0});
    BasicEntity& enemy = Make(kEnemy, {0, 0});

    Frames(1);

    EXPECT_EQ(enemy.Opponent(), &later);
    EXPECT_EQ(enemy.basicState, BasicState::searching);
}

TEST_F(CombatTest, AnEnemyStepsOneUnitEveryThreeSecondsAndEngagesOnlyUnderOnePointFive) {
    // Four steps are needed from 4.6 away (3.6, 2.6, 1.6 do not engage); from 4.3 the third (1.3) does.
    struct Case {
        float humanX;
        int stepsToFight;
        bool touch;
    };
    // From 4.6 the fourth step ends 0.6 away: the cards touch on the way, which begins the fight by touch.
    for (const Case c : {Case{4.3f, 3, false}, Case{4.6f, 4, true}}) {
        SCOPED_TRACE(c.humanX);
        Entities().Dispose();
        Frames(1);
        BasicEntity& human = Make(kHuman, {c.humanX - 2, 0});
        BasicEntity& enemy = Make(kEnemy, {-2, 0});

        Seconds(kEnemyStepInterval - 0.05f);
        EXPECT_NEAR(At(enemy).x, -2, 1e-4f) << "no step before three seconds";
        for (int step = 1; step < c.stepsToFight; ++step) {
            Seconds(kEnemyStepInterval);
            EXPECT_NEAR(At(enemy).x, -2 + static_cast<float>(step), 1e-3f) << "after step " << step;
            EXPECT_EQ(enemy.basicState, BasicState::searching) << "after step " << step;
        }
        Seconds(kEnemyStepInterval);
        ExpectFighting(enemy, human, c.touch ? engine::Layer::Attack : engine::Layer::Enemy);
        ExpectFighting(human, enemy, c.touch ? engine::Layer::Attack : engine::Layer::GameCollider);
        EXPECT_EQ(enemy.CurrentSortingOrder(), kFighterSortingOrder);
        EXPECT_EQ(human.CurrentSortingOrder(), kFighterSortingOrder);
    }
}

TEST_F(CombatTest, AHumanOfAttackThreeKillsAnEnemyOfHealthSevenOnTheThirdHitAndTheLootLandsAtItsDropPoints) {
    // From straight below, so that the fighters end a step apart and no drop point touches the human.
    BasicEntity& human = Make(kHuman, {0, 1.85f});
    human.SetMaxValue(3, 20);
    BasicEntity& enemy = Make(kEnemy, {0, -2.5f});
    ASSERT_TRUE(RunUntil([&] { return human.basicState == BasicState::attack; }, 10));

    std::vector<engine::Vec3> dropPoints;
    std::vector<int> healthAfterHits;
    int lastHealth = enemy.D_hp;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Listed(&enemy)) {
                return true;
            }
            dropPoints.clear();
            for (const auto& point : enemy.pos) {
                dropPoints.push_back(point->GetPosition());
            }
            if (enemy.D_hp != lastHealth) {
                healthAfterHits.push_back(lastHealth = enemy.D_hp);
            }
            return false;
        },
        6));

    EXPECT_EQ(healthAfterHits, (std::vector<int>{4, 1}));
    Frames(1);
    ExpectAtRest(human, engine::Layer::GameCollider);
    EXPECT_EQ(CountOnTable(kA), 1);
    EXPECT_EQ(CountOnTable(kB), 1);
    EXPECT_EQ(CountOnTable(kX), 0);
    for (const int loot : {kA, kB}) {
        const engine::Vec3 at = At(*FindCard(loot));
        EXPECT_TRUE(std::ranges::any_of(dropPoints, [at](engine::Vec3 p) { return engine::Distance(p, at) < 0.05f; }))
            << loot << " lies at " << at.x << "," << at.y;
    }
    EXPECT_EQ(human.D_hp, 20 - 2) << "the enemy struck at 1.5 s and 3 s into the fight";
}

TEST_F(CombatTest, AHitShowsItsDamageRisingOverTheCardAndThenHidesIt) {
    auto [human, enemy] = TouchFight();
    human->SetMaxValue(3, 20);
    engine::GameObject& plate = *enemy->face.redText->gameObject().Parent();
    ASSERT_FALSE(plate.ActiveSelf());

    ASSERT_TRUE(RunUntil([&] { return enemy->D_hp < 7; }, 2));
    Frames(engine::HeadlessRunner::FramesIn(kDamageSeconds / 2));

    EXPECT_TRUE(plate.ActiveSelf());
    EXPECT_EQ(enemy->face.redText->text, "-3");
    const float risen = -plate.GetComponent<engine::RectTransform>()->layout.anchoredPosition.y;
    EXPECT_GT(risen, 0);
    EXPECT_LT(risen, kDamageRise);
    Frames(engine::HeadlessRunner::FramesIn(kDamageSeconds / 2) + 2);
    EXPECT_FALSE(plate.ActiveSelf());
}

TEST_F(CombatTest, AStrikeWhoseFighterIsGoneBeforeTheHitDoesNothing) {
    struct Case {
        const char* name;
        bool strikerGoes;
    };
    for (const Case c : {Case{"the struck card is sold", false}, Case{"the striker is killed", true}}) {
        SCOPED_TRACE(c.name);
        Entities().Dispose();
        Frames(1);
        auto [human, enemy] = TouchFight();
        ASSERT_EQ(human->basicState, BasicState::attack);
        const int enemyHealth = enemy->D_hp;
        const int humanHealth = human->D_hp;

        human->AttackOther();
        if (c.strikerGoes) {
            Controll().KillHuman(*human);
        } else {
            enemy->DestoryGood();
        }
        Frames(engine::HeadlessRunner::FramesIn(2 * kLungeSeconds) + 1);

        if (c.strikerGoes) {
            EXPECT_EQ(enemy->D_hp, enemyHealth);
            ASSERT_TRUE(RunUntil([&] { return enemy->basicState != BasicState::attack; }, 2));
        } else {
            EXPECT_EQ(human->D_hp, humanHealth);
            ASSERT_TRUE(RunUntil([&] { return human->basicState != BasicState::attack; }, 2));
            ExpectAtRest(*human, engine::Layer::GameCollider);
        }
    }
}

TEST_F(CombatTest, TheLastHumansDeathStopsGameTimeAndTheDeathEffectAsksForTheRevivalDialog) {
    auto [human, enemy] = TouchFight();
    human->SetMaxValue(1, 2);
    engine::Log::TakeRecent();

    ASSERT_TRUE(RunUntil([&] { return !Listed(human); }, 5));
    Frames(1);

    EXPECT_EQ(runner.GetScene().GetTime().timeScale, 0);
    ASSERT_EQ(Controll().killHuman.size(), 1u);
    EXPECT_EQ(Controll().killHuman[0]._humanItemEntity->ID, kHuman);
    EXPECT_EQ(Controll().killHuman[0].hp, 2);
    const engine::Vec3 frozenAt = At(*enemy);
    const float frozenTimer = enemy->movetime;
    Seconds(3);
    EXPECT_EQ(At(*enemy).x, frozenAt.x);
    EXPECT_EQ(enemy->movetime, frozenTimer);
    const auto log = engine::Log::TakeRecent();
    EXPECT_EQ(std::ranges::count(log, std::string("HumanEndView.ShowView")), 1);
}

TEST_F(CombatTest, AHumanDroppedOnAnEnemyLeavesItsStackAndNeitherFighterCanBePickedUp) {
    BasicEntity& enemy = Make(kEnemy, {2, 0});
    BasicEntity& human = Make(kHuman, {-2, 1});
    BasicEntity& below = Make(kA, {-2, 0});
    Entities().SetOneBasicEntityToParent(human, below);
    ExpectConsistent();

    // Held by the human's upper edge, the stack is carried onto the enemy.
    const engine::Vec2 grip{-2, 1.55f};
    runner.PressWorld(grip);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        runner.MoveWorld({grip.x + 4.0f * static_cast<float>(i) / 6, grip.y - 1});
        Frames(1);
    }
    runner.Release();
    Frames(3);

    ExpectFighting(human, enemy);
    ExpectFighting(enemy, human);
    EXPECT_EQ(human.ParentEntityInfo(), nullptr);
    EXPECT_EQ(below.ParentEntityInfo(), nullptr);

    // Nor does either fighter take a card dropped on it.
    const engine::Vec3 humanAt = At(human);
    runner.PressWorld(At(below).XY());
    Frames(1);
    runner.MoveWorld(humanAt.XY());
    Frames(1);
    runner.Release();
    Frames(1);
    EXPECT_EQ(human.ParentEntityInfo(), nullptr);
    EXPECT_EQ(below.ParentEntityInfo(), nullptr);

    for (const BasicEntity* fighter : {&human, &enemy}) {
        const engine::Vec3 at = At(*fighter);
        runner.PressWorld(at.XY());
        Frames(1);
        EXPECT_NE(Controll().targetObject.Get(), &fighter->gameObject()) << "a fighter was picked up";
        runner.Release();
        Frames(1);
    }
}

// The step only begins the fight: the human works on in its stack, and either fighter can be picked up.
// A card at rest does not give way to the cards that run into it, but an enemy shoves it aside: one
// lying where the enemy's step ends must not send it back to where it came from, step after step.
TEST_F(CombatTest, AnEnemyShovesACardAtRestInItsWayAndReachesItsHuman) {
    BasicEntity& human = Make(kHuman, {-2.5f, 0});
    // The step from 2.55 away ends 1.55 away, just too far to engage, right on this card.
    Make(kA, {-1.0f, 0});
    Seconds(1);
    BasicEntity& enemy = Make(kEnemy, {0.05f, 0});

    EXPECT_TRUE(RunUntil([&] { return enemy.basicState == BasicState::attack; }, 4 * kEnemyStepInterval))
        << "the enemy still stands at x " << At(enemy).x;
    EXPECT_EQ(enemy.Opponent(), &human);
}

TEST_F(CombatTest, AnEnemysStepLeavesTheHumanInItsStackAtItsCraft) {
    ParentEntity& craft = Stack({kA, kB, kHuman}, {0, 0});
    ASSERT_EQ(craft.NowEntityInfo()->EntityState, EntityState::compose1);
    BasicEntity& human = *craft.Childrens[2];
    human.SetMaxValue(1, 100);
    const int humanOrder = human.CurrentSortingOrder();
    Seconds(0.5f);
    BasicEntity& enemy = Make(kEnemy, {At(human).x - 2.3f, At(human).y});

    ASSERT_TRUE(RunUntil([&] { return human.basicState == BasicState::attack; }, kEnemyStepInterval + 0.5f));

    ExpectFighting(human, enemy, engine::Layer::Child);
    ExpectFighting(enemy, human, engine::Layer::Enemy);
    EXPECT_EQ(human.ParentEntityInfo(), &craft);
    EXPECT_EQ(human.CurrentSortingOrder(), humanOrder) << "a stacked fighter keeps its place in the stack's order";
    EXPECT_EQ(enemy.CurrentSortingOrder(), kFighterSortingOrder);
    EXPECT_TRUE(RunUntil([&] { return CountOnTable(kProductAB) == 1; }, 7)) << "the craft stopped";

    // The enemy, never to be picked up, stays on its own layer; the human can be taken out of the fight.
    runner.PressWorld(At(human).XY());
    Frames(1);
    EXPECT_EQ(Controll().targetObject.Get(), &human.gameObject()) << "the fighting human cannot be picked up";
    runner.Release();
    Frames(1);
}

TEST_F(CombatTest, AHumanWhoseOpponentDiesTurnsToTheEnemyStillStrikingIt) {
    BasicEntity& human = Make(kHuman, {0, 0});
    human.SetMaxValue(3, 100);
    // The first engages at its first step; the weak one, two steps away, engages later and becomes the
    // human's opponent.
    BasicEntity& first = Make(kEnemy, {-2.3f, 0});
    first.SetMaxValue(1, 50);
    BasicEntity& weak = Make(kEnemy, {0, 3.4f});
    weak.SetMaxValue(1, 1);
    ASSERT_TRUE(RunUntil([&] { return weak.basicState == BasicState::attack; }, 2 * kEnemyStepInterval + 0.5f));
    ASSERT_EQ(human.Opponent(), &weak);
    ASSERT_EQ(first.Opponent(), &human);

    ASSERT_TRUE(RunUntil([&] { return !Listed(&weak); }, 3));
    Frames(1);

    EXPECT_EQ(human.basicState, BasicState::attack);
    EXPECT_EQ(human.Opponent(), &first);
    const int health = first.D_hp;
    // The strike may kill it: it is then gone at the end of that frame.
    const engine::Ref<BasicEntity> struck = &first;
    EXPECT_TRUE(RunUntil([&] { return !struck || struck->D_hp < health; }, 2 * kHumanStrikeInterval))
        << "the human does not strike back";
}

} // namespace
