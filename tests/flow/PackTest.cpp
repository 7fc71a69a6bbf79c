#include "CaseNames.h"
#include "TableFixture.h"

#include "flow/shop/BagIcon.h"
#include "flow/shop/GameGoodIcon.h"
#include "flow/shop/PackInvariants.h"
#include "flow/shop/PackShop.h"
#include "platform/widgets/Label.h"

#include <cmath>

namespace {

constexpr int kStarterKind = 101; // type 1, 3 cards, price 3
constexpr int kWildKind = 102;    // type 2, 2 cards, price 5; row 202 needs a second purchase
constexpr int kEmptyKind = 103;   // type 9: no Bag row

class PackTest : public TableTest {
protected:
    PackShop& Shop() { return *PackShop::Instance(); }

    BagIcon& Place(int kind, int spot = 0) {
        Controll().InitBagInfo(spot, Data().D_bagPriceList[kind]);
        // Relies on a new pack being appended last. The reference is good only until the pack has
        // dealt its cards and leaves the table, so tests don't touch it after that.
        return *Shop().BagIcons.back();
    }

    static std::vector<int> Rows(const BagIcon& pack) {
        std::vector<int> rows;
        for (const auto& row : pack.BagEntities) {
            rows.push_back(row->ID);
        }
        return rows;
    }

    /// A shop entry like the HUD's, for the kind.
    GameGoodIcon& Entry(int kind) {
        // The labels are in place before SetInfo runs. The 1 passed to it is the entry's spot,
        // which is why a pack bought here lands on bagpos[1].
        engine::GameObject& object = runner.GetScene().CreateObject("Entry");
        auto& entry = object.AddComponent<GameGoodIcon>();
        entry.infoName = runner.GetScene().CreateObject("Name", &object).AddComponent<engine::Label>();
        entry.coinNum = runner.GetScene().CreateObject("Price", &object).AddComponent<engine::Label>();
        entry.SetInfo(Data().D_bagPriceList[kind], 1);
        return entry;
    }

    void Open(BagIcon& pack) {
        pack.ClickInfo();
        Step(1);
    }

    /// The table's packs and the saved run agree, as the board and its groups do.
    void ExpectPacksConsistent() {
        ExpectConsistent();
        for (const std::string& problem : CheckPackInvariants()) {
            ADD_FAILURE() << problem;
        }
    }

    // Covers the tests that place packs without calling Step.
    void TearDown() override { ExpectPacksConsistent(); }

    void Step(int frames) {
        // The check comes once, after the last frame. A state that must hold in between needs
        // several shorter steps.
        Frames(frames);
        ExpectPacksConsistent();
    }

    /// Plays on and checks the table once at the end: on a table of thousands of cards, checking every
    /// frame would take most of the test's time.
    void PlayUnchecked(float seconds) {
        runner.Frames(engine::HeadlessRunner::FramesIn(seconds));
        ExpectPacksConsistent();
    }

    std::vector<std::string> tips;
    const std::function<void(const std::string&)> tip = [this](const std::string& text) { tips.push_back(text); };
    engine::ScopedConnection shopTips = Shop().tipShown.Connect(tip);
    engine::ScopedConnection boardTips = Entities().tipShown.Connect(tip);
};

TEST_F(PackTest, FirstPackOfARunDealsTheStarterRowsWhateverItsKind) {
    BagIcon& first = Place(kWildKind);
    // Rows 101 to 103 belong to the starter kind, though kind 102 was placed: the first-run flag
    // overrides the kind.
    EXPECT_EQ(Rows(first), (std::vector<int>{101, 102, 103}));
    EXPECT_FALSE(UserData().isfirst);
    BagIcon& second = Place(kWildKind);
    EXPECT_EQ(second.BagEntities.size(), 2u);
    // This is the kind's second purchase, so rows 201 and 202 are both in the pool and the draw
    // may give either.
    for (const int row : Rows(second)) {
        EXPECT_TRUE(row == 201 || row == 202) << row;
    }
    EXPECT_EQ(*UserData().bagtimes.Find("102"), 2);
    ExpectConsistent();
}

TEST_F(PackTest, StarterPackWithNoHumanOnTheTableAddsTheHumanInPlaceOfOneDraw) {
    // Without the flag the pack takes the ordinary draw instead of the fixed starter rows.
    UserData().isfirst = false;
    BagIcon& pack = Place(kStarterKind);
    ASSERT_EQ(pack.BagEntities.size(), 3u);
    // The size stays 3, so the human's row 101 at the front takes one of the draws rather than
    // adding a fourth card.
    EXPECT_EQ(Rows(pack).front(), 101);
}

TEST_F(PackTest, SecondPackOfAKindMayDrawItsSecondStageRows) {
    UserData().isfirst = false;
    const std::vector<int> firstRows = Rows(Place(kWildKind));
    // Row 202 outweighs row 201 a thousand to one, but the first purchase does not see it.
    EXPECT_EQ(firstRows, (std::vector<int>{201, 201}));
    // Now both rows are in the pool, and 202 takes about 1000 of every 1001 draws.
    EXPECT_EQ(Rows(Place(kWildKind)), (std::vector<int>{202, 202}));
}

TEST_F(PackTest, BuyingNeedsThePriceAndLeavesTheRest) {
    GameGoodIcon& entry = Entry(kStarterKind);
    // One stone short of the price of 3. The refusal must leave everything as it was: stones,
    // packs, purchase counts and the first-run flag, or the next purchase would lose its starter
    // rows.
    UserData().good3 = 2;
    entry.ClickGoodIcon();
    EXPECT_EQ(tips, std::vector<std::string>{"灵石不足"});
    EXPECT_EQ(UserData().good3, 2);
    EXPECT_TRUE(Shop().BagIcons.empty());
    EXPECT_TRUE(UserData().bagInfos.empty());
    EXPECT_TRUE(UserData().bagtimes.empty());
    EXPECT_TRUE(UserData().isfirst);

    // Exactly the price is enough, and 3 - 3 leaves 0.
    UserData().good3 = 3;
    entry.ClickGoodIcon();
    EXPECT_EQ(UserData().good3, 0);
    ASSERT_EQ(Shop().BagIcons.size(), 1u);
    EXPECT_EQ(Shop().BagIcons[0]->gameObject().GetPosition(), Shop().bagpos[1]);
    EXPECT_EQ(UserData().overTaskid, std::vector<int>{101});
    // Still the one tip from the refusal, so the successful purchase added none.
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(PackTest, OpeningTeachesARecipeDealsACardEveryTenthOfASecondThenRemovesThePackAndSaves) {
    BagIcon& pack = Place(kStarterKind);
    const std::size_t knownBefore = Data().allPeifang->peifang->size();
    // The tap itself teaches the recipe, and the first of the three cards is out within this one
    // frame.
    Open(pack);
    EXPECT_EQ(Data().allPeifang->peifang->size(), knownBefore + 1);
    EXPECT_EQ(Entities().GoodIcons.size(), 1u);
    EXPECT_EQ(UserData().overTaskid, (std::vector<int>{101, 102}));
    // A second tap while the pack is dealing must neither teach again nor upset the pace.
    pack.ClickInfo();
    // Open has already run one frame, so one fewer here makes a tenth of a second since the tap,
    // when the second card is due.
    Step(engine::HeadlessRunner::FramesIn(0.1) - 1);
    EXPECT_EQ(Entities().GoodIcons.size(), 2u);
    // Nothing is stored while a card is still to come.
    EXPECT_FALSE(store->HasKey(DataManager::kUserKey));
    Step(engine::HeadlessRunner::FramesIn(0.2));
    EXPECT_EQ(Entities().GoodIcons.size(), 3u);
    EXPECT_TRUE(Shop().BagIcons.empty());
    EXPECT_TRUE(UserData().bagInfos.empty());
    ASSERT_TRUE(store->HasKey(DataManager::kUserKey));
    // Reads back what was stored, not the live run. It must hold the three cards and no pack, or a
    // continued run would deal them a second time.
    const auto saved = Data().GetJson<User>(DataManager::kUserKey);
    EXPECT_EQ(saved->basicEntityInfos.size(), 3u);
    EXPECT_TRUE(saved->bagInfos.empty());
    EXPECT_EQ(CountOnTable(kHuman) + CountOnTable(kField) + CountOnTable(kFood), 3);
}

TEST_F(PackTest, PackWithNothingToDealTeachesVanishesAndSavesAtOnce) {
    UserData().isfirst = false;
    BagIcon& pack = Place(kEmptyKind);
    EXPECT_TRUE(pack.BagEntities.empty());
    const std::size_t knownBefore = Data().allPeifang->peifang->size();
    Open(pack);
    EXPECT_EQ(Data().allPeifang->peifang->size(), knownBefore + 1);
    // With no card to wait for, the pack is gone after two frames in all, counting the one in
    // Open.
    Step(1);
    EXPECT_TRUE(Shop().BagIcons.empty());
    EXPECT_TRUE(Entities().GoodIcons.empty());
    EXPECT_TRUE(store->HasKey(DataManager::kUserKey));
}

TEST_F(PackTest, DealingStopsWhileTimeStandsStillAndGoesOnAfter) {
    BagIcon& pack = Place(kStarterKind);
    Open(pack);
    runner.SetTimeScale(0);
    // Sixty frames pass but no scaled time, so the pack stays at its first card.
    Step(60);
    EXPECT_EQ(Entities().GoodIcons.size(), 1u);
    EXPECT_EQ(Shop().BagIcons.size(), 1u);
    runner.SetTimeScale(1);
    // Two cards are left at a tenth of a second each, and the third tenth leaves time for the pack
    // to go.
    Step(engine::HeadlessRunner::FramesIn(0.3));
    EXPECT_EQ(Entities().GoodIcons.size(), 3u);
    EXPECT_TRUE(Shop().BagIcons.empty());
}

TEST_F(PackTest, TapsDuringTheYearChangeAreIgnored) {
    BagIcon& pack = Place(kStarterKind);
    Controll().isYearChange = true;
    Open(pack);
    EXPECT_FALSE(pack.isClick);
    EXPECT_TRUE(Entities().GoodIcons.empty());
}

TEST_F(PackTest, ATapOnThePackOpensItButCarryingItDoesNot) {
    BagIcon& pack = Place(kStarterKind);
    const engine::Vec2 at = pack.gameObject().GetPosition().XY();
    runner.PressWorld(at);
    Step(1);
    // Four moves carry the pack 1.2 across and 2 up, so the release that follows ends a carry and
    // must not count as a tap.
    for (int i = 1; i <= 4; ++i) {
        runner.MoveWorld({at.x + 0.3f * static_cast<float>(i), at.y + 0.5f * static_cast<float>(i)});
        Step(1);
    }
    runner.Release();
    Step(1);
    EXPECT_FALSE(pack.isClick);
    const engine::Vec2 moved = pack.gameObject().GetPosition().XY();
    EXPECT_GT(moved.y, at.y + 1);

    runner.PressWorld(moved);
    runner.Release();
    Step(1);
    EXPECT_TRUE(pack.isClick);
}

TEST_F(PackTest, ATapOnAPackLyingOverAStackOpensThePackNotTheStack) {
    ParentEntity& stack = Stack({kA, kHuman, kX});
    BagIcon& pack = Place(kStarterKind);
    const engine::Vec2 over = stack.Childrens.back()->gameObject().GetPosition().XY();
    pack.gameObject().SetPosition({over.x, over.y, 0});
    Step(1);

    runner.PressWorld(over);
    runner.Release();
    Step(1);

    EXPECT_TRUE(pack.isClick) << "the pack is drawn in front, so the tap is its";
    EXPECT_EQ(Ids(stack), (std::vector<int>{kA, kHuman, kX})) << "and the stack keeps its cards";
}

// A pack's contents are drawn when it is bought, so a continued run deals what was bought: the first
// pack still deals the starter rows, and no pack can be drawn again by closing the game.
TEST_F(PackTest, ContinuedRunRestoresItsPacksWhereTheyLayWithTheContentsTheyHadDrawn) {
    Place(kStarterKind);
    BagIcon& wild = Place(kWildKind, 3);
    wild.gameObject().SetPosition({1, 1, 0});
    const std::vector<int> wildRows = Rows(wild);
    Data().SaveUserData();
    Controll().OnDispose();
    Step(1);
    EXPECT_TRUE(UserData().bagInfos.empty());
    ReloadRun();
    ASSERT_EQ(Shop().BagIcons.size(), 2u);
    EXPECT_EQ(Shop().BagIcons[1]->gameObject().GetPosition(), engine::Vec3(1, 1, 0));
    EXPECT_EQ(Rows(*Shop().BagIcons[0]), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(Rows(*Shop().BagIcons[1]), wildRows);
    EXPECT_FALSE(Shop().BagIcons[1]->isClick);
    EXPECT_FALSE(UserData().isfirst);
    EXPECT_EQ(*UserData().bagtimes.Find("102"), 1);
    EXPECT_EQ(UserData().bagInfos.size(), 2u);
}

// Saved while it deals (a card moved, or the app sent away), a pack goes on dealing the cards it had
// not dealt yet when the run is continued: none twice, and no second recipe.
TEST_F(PackTest, APackSavedWhileItDealsDealsOnlyTheRestWhenTheRunIsContinued) {
    BagIcon& pack = Place(kStarterKind);
    Open(pack);
    ASSERT_EQ(Entities().GoodIcons.size(), 1u);
    const std::size_t known = Data().allPeifang->peifang->size();
    Data().SaveUserData();
    Controll().OnDispose();
    Entities().Dispose();
    Step(1);
    ReloadRun();
    EXPECT_EQ(Entities().GoodIcons.size(), 2u) << "the saved card, and the next dealt at once";
    ASSERT_EQ(Shop().BagIcons.size(), 1u);
    EXPECT_TRUE(Shop().BagIcons[0]->isClick);
    Step(engine::HeadlessRunner::FramesIn(0.5));
    EXPECT_TRUE(Shop().BagIcons.empty());
    EXPECT_TRUE(UserData().bagInfos.empty());
    EXPECT_EQ(CountOnTable(kHuman), 1);
    EXPECT_EQ(CountOnTable(kField), 1);
    EXPECT_EQ(CountOnTable(kFood), 1);
    EXPECT_EQ(Data().allPeifang->peifang->size(), known);
    EXPECT_FALSE(store->HasKey(DataManager::kTableKey)) << "nothing is left under way";
}

struct WeightedCase {
    const char* name;
    std::vector<int> weights;
    int totalWeight;
    double draw;
    int expected; // index into weights, or -1 for none
};

void PrintTo(const WeightedCase& c, std::ostream* out) {
    *out << c.name;
}

class WeightedPick : public testing::TestWithParam<WeightedCase> {};

/// A generator whose next double is close to the wanted value.
engine::Random RandomDrawing(double wanted) {
    // Tries seeds in turn until the first double lies within 0.02 of the wanted one. Draws in the
    // cases must therefore keep further than that from a boundary between rows, such as 0.25 for
    // weights 1 and 3.
    for (std::uint64_t seed = 0;; ++seed) {
        engine::Random probe(seed);
        if (std::abs(probe.NextDouble() - wanted) < 0.02) {
            // A fresh generator from the same seed, because the probe has already used up the
            // value looked for.
            return engine::Random(seed);
        }
    }
}

TEST_P(WeightedPick, WalksTheRowsSubtractingTheirWeights) {
    std::vector<std::shared_ptr<const BagEntity>> items;
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
        BagEntity row;
        row.ID = static_cast<int>(i);
        row.weight = GetParam().weights[i];
        items.push_back(std::make_shared<const BagEntity>(row));
    }
    engine::Random random = RandomDrawing(GetParam().draw);
    const auto pick = BagIcon::GetRandomWeightedItem(items, random, GetParam().totalWeight);
    // An empty list gives a null pick, reported as -1.
    EXPECT_EQ(pick ? pick->ID : -1, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Picks, WeightedPick,
                         testing::Values(WeightedCase{"Empty", {}, 0, 0.5, -1},
                                         WeightedCase{"ZeroTotalTakesTheFirst", {0, 0}, 0, 0.5, 0},
                                         WeightedCase{"LowDraw", {1, 3}, 4, 0.1, 0},
                                         WeightedCase{"HighDraw", {1, 3}, 4, 0.9, 1},
                                         WeightedCase{"SkipsZeroWeights", {1, 0, 3}, 4, 0.5, 2}),
                         testing_cases::ByLabel());

} // namespace

namespace {

// What the shop sells must leave a run that can be stored and played again: a 101st pack would be
// refused when the game next starts, so it is not sold.
TEST_F(PackTest, TheShopSellsNoPackPastWhatAStoredRunMayHold) {
    UserData().isfirst = false;
    for (std::size_t i = 0; i + 1 < kMaxPacksInRun; ++i) {
        Place(kEmptyKind);
    }
    GameGoodIcon& entry = Entry(kEmptyKind);
    UserData().good3 = 10;
    entry.ClickGoodIcon();
    ASSERT_EQ(Shop().BagIcons.size(), kMaxPacksInRun);
    EXPECT_TRUE(tips.empty());

    entry.ClickGoodIcon();

    EXPECT_EQ(tips, std::vector<std::string>{std::string(PackShop::kPacksFullTip)});
    EXPECT_EQ(Shop().BagIcons.size(), kMaxPacksInRun);
    EXPECT_EQ(UserData().good3, 9) << "the refused purchase costs nothing";
    Data().SaveUserData();
    Controll().OnDispose();
    ReloadRun();
    EXPECT_EQ(Shop().BagIcons.size(), kMaxPacksInRun);
}

// Cards come from packs, crafts and producers; none of them takes the table past what a stored run may
// hold, counting the cards the packs on it will still deal.
TEST_F(PackTest, NoPackCraftOrProducerTakesTheTablePastWhatAStoredRunMayHold) {
    // Stacks of 50 (a deeper one costs the engine more than the test needs).
    User stored = UserData();
    stored.isfirst = false;
    for (std::size_t i = 0; i < kMaxCardsInRun - 5; ++i) {
        if (i % 50 == 0) {
            stored.AddGroup(std::make_shared<InfoGroup>());
        }
        const auto n = static_cast<float>(i / 50);
        stored.basicEntityInfos.back()->push_back(std::make_shared<BasicEntityInfo>(
            BasicEntityInfo{.x = -5 + std::fmod(n, 10.0f), .y = -2 + std::floor(n / 10) * 0.8f, .ID = kA}));
    }
    store->SetString(DataManager::kUserKey, ToSaveText(stored));
    ReloadRun();
    ParentEntity& field = Stack({kField, kHuman}, {2, -1}); // makes an ore every 2 s
    UserData().good3 = 100;
    GameGoodIcon& entry = Entry(kWildKind); // deals 2

    entry.ClickGoodIcon();
    ASSERT_EQ(Shop().BagIcons.size(), 1u) << "2997 cards and 2 to come";
    entry.ClickGoodIcon();
    EXPECT_EQ(Shop().BagIcons.size(), 1u);
    EXPECT_EQ(tips, std::vector<std::string>{std::string(TableHost::kTableFullTip)});

    PlayUnchecked(2.2f);
    EXPECT_EQ(CountOnTable(kOre), 1) << "the 3000th card";
    tips.clear();
    PlayUnchecked(2.2f);
    EXPECT_EQ(CountOnTable(kOre), 1) << "a production past the limit is held";
    EXPECT_EQ(tips, std::vector<std::string>{std::string(TableHost::kTableFullTip)});
    EXPECT_EQ(field.NowEntityInfo()->EntityState, EntityState::output) << "and starts over";

    Open(*Shop().BagIcons[0]);
    PlayUnchecked(0.5f);
    EXPECT_EQ(Entities().GoodIcons.size(), kMaxCardsInRun);
    Data().SaveUserData();
    Controll().OnDispose();
    ReloadRun();
    EXPECT_EQ(Entities().GoodIcons.size(), kMaxCardsInRun) << "the stored run plays on";
}

} // namespace
