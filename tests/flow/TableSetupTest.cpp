#include "TableFixture.h"

#include "board/CardPhysics.h"
#include "data/SaveJson.h"
#include "platform/BoxCollider2D.h"
#include "platform/Physics.h"

#include <box2d/b2_world.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Groups = std::vector<std::vector<int>>;

// The search takes every collider that overlaps the circle of 2 units, so a card counts as near when
// any part of it lies within 2 units: 1.5 units between centres joins, 3 does not.
TEST_F(TableTest, ANewCardSlidesUnderALikeCardWithinTwoUnits) {
    struct Case {
        float distance;
        bool joins;
    };
    for (const Case c : {Case{1.5f, true}, Case{3.0f, false}}) {
        Entities().Dispose();
        Frames(1);
        BasicEntity& lying = Make(kA);
        BasicEntity& dealt = Make(kA, {c.distance, 0});
        Controll().SearchGoodIcon({c.distance, 0, 0}, dealt);
        // The slide takes 0.3 s; the card joins when it arrives.
        Frames(12);
        EXPECT_EQ(dealt.ParentEntityInfo(), nullptr);
        Frames(12);
        EXPECT_EQ(dealt.ParentEntityInfo() != nullptr, c.joins) << c.distance << " units away";
        if (c.joins) {
            EXPECT_EQ(Ids(*lying.ParentEntityInfo()), (std::vector<int>{kA, kA}));
            EXPECT_TRUE(dealt.gameObject().GetComponent<engine::BoxCollider2D>()->Enabled());
        }
    }
}

TEST_F(TableTest, ANewCardDoesNotJoinACraftingStack) {
    ParentEntity& crafting = Stack({kTool, kX});
    ASSERT_EQ(crafting.NowEntityInfo()->EntityState, EntityState::compose2);
    BasicEntity& dealt = Make(kX, {1, -0.5f});
    Controll().SearchGoodIcon({1, -0.5f, 0}, dealt);
    Frames(30);
    EXPECT_EQ(dealt.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(crafting), (std::vector<int>{kTool, kX}));
}

TEST_F(TableTest, ANewCardDoesNotJoinAStackThePlayerPickedUpDuringItsSlide) {
    ParentEntity& stack = Stack({kA, kA}, {-2, 0});
    BasicEntity& dealt = Make(kA, {-0.5f, 0});
    Controll().SearchGoodIcon({-0.5f, 0, 0}, dealt);
    Frames(6);
    // Above the card beneath, so the press takes the top card and with it the whole stack.
    runner.PressWorld({-2, 0.55f});
    // The whole slide and then some, with the stack held up all the while.
    Frames(30);
    EXPECT_EQ(dealt.ParentEntityInfo(), nullptr);
    EXPECT_EQ(Ids(stack), (std::vector<int>{kA, kA}));
    runner.Release();
    Frames(2);
}

TEST_F(TableTest, ContinuingARunRebuildsItsStacksAndLoneCards) {
    Stack({kA, kB, kX}, {-3, 0});
    Stack({kHerb, kA}, {3, 0});
    for (int i = 0; i < 4; ++i) {
        Make(kB, {static_cast<float>(i) * 1.5f, 3});
    }
    Data().SaveUserData();
    const Groups saved = SavedGroups();
    ASSERT_EQ(saved.size(), 6u);

    ReloadRun();

    EXPECT_EQ(Entities().LiveParents().size(), 2u);
    EXPECT_EQ(Entities().GoodIcons.size(), 9u);
    Data().SaveUserData();
    const auto stored = nlohmann::json::parse(store->GetString(DataManager::kUserKey));
    EXPECT_EQ(stored["basicEntityInfos"].size(), 6u);
    Groups sortedSaved = saved;
    Groups sortedNow = SavedGroups();
    std::sort(sortedSaved.begin(), sortedSaved.end());
    std::sort(sortedNow.begin(), sortedNow.end());
    EXPECT_EQ(sortedNow, sortedSaved);
}

TEST_F(TableTest, RebuildingWalksTheSavedGroupsFromTheLast) {
    Make(kA, {-3, 0});
    Stack({kB, kX}, {0, 0});
    Make(kHerb, {3, 0});
    ASSERT_EQ(SavedGroups(), (Groups{{kA}, {kB, kX}, {kHerb}}));
    Data().SaveUserData();
    ReloadRun();

    std::vector<int> made;
    for (const auto& card : Entities().GoodIcons) {
        made.push_back(card->ItemId());
    }
    EXPECT_EQ(made, (std::vector<int>{kHerb, kB, kX, kA}));
    ExpectConsistent();
}

TEST_F(TableTest, ASelfProducingCardInASavedStackIsRebuiltOnce) {
    BasicEntity& array = Make(kArray);
    Entities().ParentUnderBasic(*array.ParentEntityInfo(), Make(kA, {3, 0}));
    Data().SaveUserData();
    ReloadRun();

    EXPECT_EQ(Entities().LiveParents().size(), 1u);
    ExpectConsistent();
}

TEST_F(TableTest, LearningARecipeRecordsItOnce) {
    const auto before = *Data().allPeifang->peifang;
    Controll().InitPeifang(0, nullptr);
    EXPECT_EQ(*Data().allPeifang->peifang, before);
    Controll().InitPeifang(21, nullptr);
    EXPECT_EQ(Data().allPeifang->peifang->back(), 21);
}

} // namespace

// A saved run may hold cards on one spot (an older game's, or one written by hand); physics would pair
// each card of the pile with every other, a thousand cards making each frame take seconds.
TEST_F(TableTest, ARebuiltTableSpreadsCardsLyingOnOneSpotSoFewTouch) {
    struct Case {
        const char* what;
        int cards;
        engine::Vec2 spot;
        // Most contacts a card may take part in in the first frame, and once the table has played a second.
        int firstContactsPerCard;
        int contactsPerCard;
    };
    // Twenty cards fit on the table one beside the other; a thousand leave small piles on a full one.
    const Case cases[] = {{"twenty in the middle", 20, {0, 0}, 1, 0},
                          {"twenty in a corner", 20, {-5.5f, 2.5f}, 1, 0},
                          {"a thousand", 1000, {1, 1}, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entities().Dispose();
        Frames(1);
        UserData().basicEntityInfos.clear();
        for (int i = 0; i < c.cards; ++i) {
            auto record = std::make_shared<BasicEntityInfo>();
            record->x = c.spot.x;
            record->y = c.spot.y;
            record->ID = i % 2 == 0 ? kA : kB;
            UserData().AddGroup(std::make_shared<InfoGroup>(InfoGroup{record}));
        }
        Controll().Init();
        ASSERT_EQ(Entities().GoodIcons.size(), static_cast<std::size_t>(c.cards));
        const b2World& world = runner.GetScene().GetPhysics().Native();
        runner.Frames(2);
        EXPECT_LE(world.GetContactCount(), c.firstContactsPerCard * c.cards) << "in the first step";
        runner.Seconds(1);
        EXPECT_LE(world.GetContactCount(), c.contactsPerCard * c.cards);
        for (const auto& card : Entities().GoodIcons) {
            const engine::Vec3 at = card->gameObject().GetPosition();
            // Within the table's edges, which a bounce may press a card against.
            EXPECT_LE(std::abs(at.x), Controll().tableHalfSize.x + kCardWidth);
            EXPECT_LE(std::abs(at.y), Controll().tableHalfSize.y + kCardHeight);
        }
        ExpectConsistent();
    }
}
