#include "CaseNames.h"
#include "HudFixture.h"
#include "services/AdsFixture.h"

#include "platform/Resources.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/Toggle.h"
#include "services/ads/StandInAdService.h"
#include "ui/AdvertisingScene.h"
#include "ui/book/BookFilter.h"
#include "ui/book/PeifangView.h"
#include "ui/book/TypeIcon.h"
#include "ui/book/TypeListIcon.h"
#include "ui/book/VecLayoutContent.h"

#include <algorithm>

namespace {

// Two recipes of the book's own: one that starts from the furnace 20101 and takes wood 201, charcoal 207
// and a human, and one more that makes charcoal, the product of recipe 20001.
constexpr int kFurnaceRecipe = 3999;
// Makes the same product, 207, as recipe 20001, so the pin can be checked against two recipes for
// one item.
constexpr int kSecondCharcoalRecipe = 3998;
constexpr int kCharcoalRecipe = 20001;
constexpr const char* kExtraRows = "3999,8,0,1,10,30311,20101,201|207,1,1\n"
                                   "3998,8,0,1,10,207,20101,201,1,0\n";

/// The shipped tables with the two recipes above added to Compose2.
class BookTables final : public engine::ResourceProvider {
public:
    std::optional<std::string> Read(std::string_view path,
                                    std::span<const std::string_view> extensions) const override {
        std::optional<std::string> text = _content.Read(path, extensions);
        if (text && path == "tables/Compose2.csv") {
            if (!text->ends_with('\n')) {
                *text += '\n';
            }
            *text += kExtraRows;
        }
        return text;
    }

private:
    engine::FileResources _content{XIANXIA_CONTENT_DIR};
};

DeploymentSettings QuickAds(StandInAdOutcome outcome) {
    DeploymentSettings deployment = StandInDeployment();
    deployment.standIn = QuickStandIn(outcome);
    return deployment;
}

class PeifangViewTest : public HudTest {
protected:
    explicit PeifangViewTest(StandInAdOutcome outcome = StandInAdOutcome::Reward)
        : ads(BuildAdvertisingScene(runner.GetScene(), QuickAds(outcome))) {
        const auto loaded = Data().LoadTables(BookTables());
        EXPECT_TRUE(loaded.Ok()) << loaded.Error().Message();
        Data().StartNewRun();
        Known() = {kCharcoalRecipe, kFurnaceRecipe, kSecondCharcoalRecipe};
        Hud().Init();
        Frames(1);
    }

    PeifangView& Book() { return *views.peifangView; }
    // Returns the live list, not a copy, so a test that clears it or adds to it changes what the
    // book sees.
    RecipeList& Known() { return *Data().allPeifang->peifang; }
    float TimeScale() { return runner.GetScene().GetTime().timeScale; }

    void Open() {
        Click("GameView.peifangBtn");
        ASSERT_TRUE(Book().IsShown());
    }

    /// Opens category `typeID` alone and taps its entry for `recipe`, as a player would.
    void ShowEntry(int typeID, int recipe) {
        // Tapping a header flips its category, so the open ones are tapped shut first. In a fresh
        // book ShowEntry(8, ...) closes category 1 and then opens 8; a category that was already
        // open is closed here and opened again below.
        for (const auto& header : Book().typeicons) {
            if (header->isShow) {
                Click(header->gameObject().name);
            }
        }
        Click("TypeIcon." + std::to_string(typeID));
        Click("TypeListIcon." + std::to_string(recipe));
        // A fatal assertion leaves just this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(Book().nowIndex, recipe);
    }

    // Blank slots are included, so comparing the whole vector also proves that nothing is left
    // over in the unused ones.
    std::vector<std::string> Slots() {
        std::vector<std::string> texts;
        for (const auto& slot : Book().T_peifangIcons) {
            texts.push_back(slot->text);
        }
        return texts;
    }

    // Expected names are taken from the loaded item table, so rewording an item there does not
    // break the tests.
    std::string ItemName(int id) { return Data().D_itemList[id]->name; }

    // The switch must be visible as well as in the right state, since a hidden one could still
    // report on or off.
    void ExpectPinShown(bool on) {
        EXPECT_TRUE(Book().isShowText->gameObject().ActiveSelf());
        EXPECT_EQ(Book().isShowText->IsOn(), on);
    }

    /// The locked charcoal recipe, shown in the open book, its unlock tapped.
    void AskToUnlock() {
        // Emptied before the book opens, so the entry is already locked when it is tapped.
        Known().clear();
        Open();
        ShowEntry(3, kCharcoalRecipe);
        Click("PeifangView.jiesuoBtn");
    }

    /// Long enough for a reward video of the quick stand-in to load, play and close.
    void WatchVideo() { runner.Seconds(4); }

    StandInAdService& Ads() { return *ads.service; }

    AdvertisingScene ads;
};

TEST_F(PeifangViewTest, FirstOpeningBuildsTheEightCategoriesInOrderWithOnlyTheFirstOpenAndStopsTheGame) {
    Open();
    EXPECT_EQ(TimeScale(), 0);
    const std::vector<std::pair<int, std::string>> expected{{1, "飞升丹药"}, {2, "设施"}, {3, "材料"}, {5, "探索"},
                                                            {6, "佳肴"},     {7, "玉石"}, {8, "丹方"}, {9, "锻造"}};
    ASSERT_EQ(Book().typeicons.size(), expected.size());
    ASSERT_EQ(Book().vecLayoutContents.size(), expected.size());
    const std::vector<engine::GameObject*> column = Book().typeContent->Children();
    ASSERT_EQ(column.size(), 2 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TypeIcon& header = *Book().typeicons[i];
        const VecLayoutContent& list = *Book().vecLayoutContents[i];
        EXPECT_EQ(header.gameObject().name, "TypeIcon." + std::to_string(expected[i].first));
        EXPECT_EQ(header._typeName->text, expected[i].second);
        EXPECT_EQ(header.isShow, i == 0) << expected[i].second;
        EXPECT_EQ(list.gameObject().ActiveSelf(), i == 0) << expected[i].second;
        EXPECT_EQ(header.image1->ActiveSelf(), i == 0);
        EXPECT_EQ(header.image2->ActiveSelf(), i != 0);
        EXPECT_EQ(column[2 * i], &header.gameObject()) << "each list follows its header";
        EXPECT_EQ(column[2 * i + 1], &list.gameObject());
    }
    // Every shown row of the category is an entry, in sheet order; unknown ones read "??????".
    std::vector<int> shownFirst;
    for (const auto& row : Data().D_compose1.Sheet1) {
        if (row->type == 1 && row->show == 1) {
            shownFirst.push_back(row->ID);
        }
    }
    const auto& entries = Book().vecLayoutContents[0]->icons;
    ASSERT_EQ(entries.size(), shownFirst.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->ID, shownFirst[i]);
        EXPECT_EQ(entries[i]->text->text, "??????");
    }
    const auto& materials = Book().vecLayoutContents[2]->icons;
    const auto charcoal =
        std::ranges::find_if(materials, [](const auto& entry) { return entry->ID == kCharcoalRecipe; });
    ASSERT_NE(charcoal, materials.end());
    EXPECT_EQ((*charcoal)->text->text, ItemName(207));

    // Closing and opening again builds nothing new and keeps what the player opened and closed.
    Click("TypeIcon.3");
    Click("PeifangView.closeBtn");
    EXPECT_FALSE(Book().IsShown());
    EXPECT_EQ(TimeScale(), 1);
    Known().push_back(shownFirst.front());
    Open();
    EXPECT_EQ(Book().typeicons.size(), expected.size());
    EXPECT_EQ(Book().typeContent->Children().size(), 2 * expected.size());
    EXPECT_TRUE(Book().typeicons[0]->isShow);
    EXPECT_TRUE(Book().typeicons[2]->isShow);
    EXPECT_NE(entries.front()->text->text, "??????") << "a recipe learnt since shows its name at the next opening";
}

TEST_F(PeifangViewTest, AKnownRecipeShowsItsProductAndFillsTheSlotsWithTheStartingCardTheOthersAndTheHuman) {
    Open();
    ShowEntry(8, kFurnaceRecipe);
    EXPECT_EQ(Book().getIndex, 30311);
    EXPECT_EQ(Book().peifangs, (std::vector<int>{20101, 201, 207, 10101}));
    EXPECT_EQ(Book().T_goodName->text, ItemName(30311));
    EXPECT_EQ(Book().T_goodDes->text, Data().D_itemList[30311]->des);
    EXPECT_EQ(Book().goodIcon->sprite.name, Data().D_itemList[30311]->res);
    std::vector<std::string> slots(Book().T_peifangIcons.size());
    slots[0] = ItemName(20101) + "×1";
    slots[1] = ItemName(201) + "×1";
    slots[2] = ItemName(207) + "×1";
    slots[3] = "人类×1";
    EXPECT_EQ(Slots(), slots);
    ExpectPinShown(false);
    EXPECT_FALSE(Book().jiesuoBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(Book().weijiesuo->ActiveSelf());
    // Only the entry shown is on: the entries form one group.
    int on = 0;
    for (const auto& list : Book().vecLayoutContents) {
        on += static_cast<int>(
            std::ranges::count_if(list->icons, [](const auto& entry) { return entry->toggle->IsOn(); }));
    }
    EXPECT_EQ(on, 1);
}

/// The entries the book lists now, by recipe, over every category (opened or not).
std::vector<int> Listed(const PeifangView& book) {
    std::vector<int> ids;
    for (const auto& list : book.vecLayoutContents) {
        for (const auto& entry : list->icons) {
            if (entry->gameObject().ActiveSelf()) {
                ids.push_back(entry->ID);
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(PeifangViewTest, TheFilterFindsKnownRecipesByNameAndTheSwitchThoseTheTableCanMakeInEveryCategory) {
    Make(201, {-3, 0});
    Make(201, {-1, 0});
    Make(kHuman, {1, 0});
    Open();
    ASSERT_GT(Listed(Book()).size(), 3U) << "unfiltered, every recipe of the sheets is listed";
    Click("PeifangView.filter");
    EXPECT_TRUE(runner.GetScene().GetInput().WantsText()) << "the keyboard comes up";
    runner.GetScene().GetInput().QueueText(ItemName(207));
    Frames(1);
    EXPECT_EQ(Book().filterField->text, ItemName(207));
    EXPECT_EQ(Listed(Book()), (std::vector<int>{kSecondCharcoalRecipe, kCharcoalRecipe}))
        << "known recipes making it, both categories";

    Book().filterField->SetText({});
    Click("PeifangView.makeableToggle");
    EXPECT_EQ(Listed(Book()), std::vector<int>{kCharcoalRecipe}) << "two woods and a human lie on the table";
    Click("PeifangView.makeableToggle");
    EXPECT_GT(Listed(Book()).size(), 3U);

    Click("PeifangView.closeBtn");
    EXPECT_FALSE(runner.GetScene().GetInput().WantsText()) << "closing the book puts the keyboard away";
}

struct Holding {
    std::vector<int> ingredients;
    std::vector<int> table;
    std::vector<bool> humans;
    bool holds;
};

void PrintTo(const Holding& h, std::ostream* out) {
    *out << "needs";
    for (const int id : h.ingredients) {
        *out << " " << id;
    }
    *out << (h.ingredients.empty() ? " nothing of" : " of");
    for (std::size_t i = 0; i < h.table.size(); ++i) {
        *out << " " << (h.humans[i] ? "human " : "") << h.table[i];
    }
    if (h.table.empty()) {
        *out << " nothing";
    }
}

class TableHolding : public testing::TestWithParam<Holding> {};

TEST_P(TableHolding, CountsEachCardOnce) {
    const Holding& h = GetParam();
    EXPECT_EQ(TableHolds(h.ingredients, h.table, h.humans), h.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableHolding,
                         testing::Values(Holding{{201, 201}, {201, 202}, {false, false}, false},
                                         Holding{{201, 201}, {201, 201}, {false, false}, true},
                                         Holding{{201, kItemRecipeBookHuman}, {201, 10102}, {false, true}, true},
                                         Holding{{kItemRecipeBookHuman, kItemRecipeBookHuman}, {10101}, {true}, false},
                                         Holding{{}, {}, {}, true}),
                         testing_cases::ByLabel());

TEST_F(PeifangViewTest, PinningTheCharcoalRecipeWritesTheHudLineAndCompletesTask106Once) {
    Open();
    ShowEntry(3, kCharcoalRecipe);
    Click("PeifangView.isShowText");
    // Each ingredient once, with its count.
    const std::string line = ItemName(207) + "：" + ItemName(201) + "×2、人类×1";
    EXPECT_EQ(Hud().peifangInfo->text, line);
    EXPECT_EQ(Book().selectIndex, 207);
    EXPECT_EQ(std::ranges::count(UserData().overTaskid, 106), 1);

    engine::Log::TakeRecent();
    Click("PeifangView.isShowText");
    EXPECT_EQ(Hud().peifangInfo->text, "");
    const std::vector<std::string> log = engine::Log::TakeRecent();
    EXPECT_NE(std::ranges::find(log, "-----"), log.end());

    Click("PeifangView.isShowText");
    EXPECT_EQ(Hud().peifangInfo->text, line);
    EXPECT_EQ(std::ranges::count(UserData().overTaskid, 106), 1) << "pinning again completes nothing more";
    Click("PeifangView.closeBtn");
    EXPECT_EQ(Hud().peifangInfo->text, line) << "the pin stays on the HUD after the book closes";
}

// The pin belongs to a product. With 207 pinned, recipe 3999 makes 30311 and shows the switch off,
// while 3998 and 20001 both make 207 and show it on.
TEST_F(PeifangViewTest, ThePinFollowsTheProductAcrossRecipes) {
    Open();
    ShowEntry(3, kCharcoalRecipe);
    Click("PeifangView.isShowText");
    const std::string line = Hud().peifangInfo->text;

    ShowEntry(8, kFurnaceRecipe);
    ExpectPinShown(false);
    // Category 8 is still open from the step before, so the entry can be tapped directly.
    Click("TypeListIcon." + std::to_string(kSecondCharcoalRecipe));
    ExpectPinShown(true);
    ShowEntry(3, kCharcoalRecipe);
    ExpectPinShown(true);
    EXPECT_EQ(Hud().peifangInfo->text, line);
    EXPECT_EQ(std::ranges::count(UserData().overTaskid, 106), 1);
}

TEST_F(PeifangViewTest, ALockedRecipeHidesItsNameAndIngredientsAndOffersTheUnlock) {
    Known().clear();
    Open();
    ShowEntry(3, kCharcoalRecipe);
    EXPECT_EQ(Book().T_goodName->text, "??????");
    EXPECT_EQ(Book().T_goodDes->text, "??????");
    EXPECT_EQ(Slots(), std::vector<std::string>(Book().T_peifangIcons.size()));
    EXPECT_TRUE(Book().peifangs.empty());
    EXPECT_EQ(Book().getIndex, 207);
    EXPECT_EQ(Book().goodIcon->sprite.name, Data().D_itemList[207]->res);
    EXPECT_TRUE(Book().weijiesuo->ActiveSelf());
    EXPECT_TRUE(Book().jiesuoBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(Book().isShowText->gameObject().ActiveSelf());
    const auto& materials = Book().vecLayoutContents[2]->icons;
    EXPECT_EQ(
        std::ranges::find_if(materials, [](const auto& e) { return e->ID == kCharcoalRecipe; })->Get()->text->text,
        "??????");
}

TEST_F(PeifangViewTest, ClosingTheBookAlwaysLetsTheGameRunAtFullSpeed) {
    for (const float before : {0.0f, 0.5f, 1.0f}) {
        Open();
        // Set after opening, because opening puts the scale to 0. Closing must give 1 from each of
        // the three values, so it does not bring back an earlier scale.
        runner.SetTimeScale(before);
        Click("PeifangView.closeBtn");
        EXPECT_EQ(TimeScale(), 1) << "scale before closing " << before;
        EXPECT_FALSE(Book().IsShown());
    }
}

// Two things hold the game still here, the book and the year end, and closing the book may release
// just its own hold.
TEST_F(PeifangViewTest, ClosingTheBookDuringAYearEndLeavesTheGameStillUntilTheNewYear) {
    Make(kHuman, {-3, 0});
    Make(30101, {-1, 0}).SetD_attackValue(5); // 野果, enough for a year
    // Leaves so little of the year that the next second of play ends it.
    UserData().yearTime = 1;
    Seconds(1);
    ASSERT_TRUE(Controll().isYearChange);
    Open();
    Click("PeifangView.closeBtn");
    EXPECT_EQ(TimeScale(), 0) << "the year is still being settled";
    // The two banners (2.1 s each) and one human fed (0.5 s), in real time.
    Seconds(4.8);
    EXPECT_FALSE(Controll().isYearChange);
    EXPECT_EQ(UserData().year, 2);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PeifangViewTest, AWatchedVideoUnlocksTheRecipeShownAndTheBookShowsItAtOnce) {
    AskToUnlock();
    WatchVideo();
    EXPECT_EQ(Known(), RecipeList{kCharcoalRecipe});
    EXPECT_TRUE(Book().IsShown());
    EXPECT_EQ(TimeScale(), 0) << "the book still holds the game";
    EXPECT_EQ(Book().T_goodName->text, ItemName(207));
    EXPECT_EQ(Book().T_peifangIcons[1]->text, "人类×1");
    EXPECT_FALSE(Book().weijiesuo->ActiveSelf());
    EXPECT_FALSE(Book().jiesuoBtn->gameObject().ActiveSelf());
    ExpectPinShown(false);
    const auto& materials = Book().vecLayoutContents[2]->icons;
    EXPECT_EQ(
        std::ranges::find_if(materials, [](const auto& e) { return e->ID == kCharcoalRecipe; })->Get()->text->text,
        ItemName(207));
    EXPECT_TRUE(Ads().Display().banner) << "the book shows the banner while open";
    Click("PeifangView.closeBtn");
    EXPECT_FALSE(Ads().Display().banner);
}

TEST_F(PeifangViewTest, AVideoClosedBeforeItsEndUnlocksNothing) {
    AskToUnlock();
    // Stops while the video is still on screen, so its close button can be tapped before the
    // reward is due.
    runner.Seconds(1.5);
    Click("AdOverlayView.Close");
    // Runs a full video's time after the early close, so a reward that arrived late would be
    // caught.
    WatchVideo();
    EXPECT_TRUE(Known().empty());
    EXPECT_EQ(Book().T_goodName->text, "??????");
    EXPECT_NE(ui.FindWidget("PeifangView.jiesuoBtn"), nullptr) << "the unlock can be tried again";
}

TEST_F(PeifangViewTest, AnUnlockWatchedToTheEndIsStoredAtOnce) {
    AskToUnlock();
    WatchVideo();
    ASSERT_EQ(Known(), RecipeList{kCharcoalRecipe});
    // Left and quit before any card moved: the stored record already holds the recipe.
    const auto stored = Data().settings->Read(DataManager::kPeifangKey)->text;
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->find(std::to_string(kCharcoalRecipe)), std::string::npos) << *stored;
}

TEST_F(PeifangViewTest, ABookClosedBeforeItsVideoAppearsUnlocksNothingAndTimeRunsOn) {
    AskToUnlock();
    runner.Seconds(0.2);
    Click("PeifangView.closeBtn");
    ASSERT_EQ(TimeScale(), 1);
    WatchVideo();
    EXPECT_EQ(TimeScale(), 1) << "nothing stops the game with no book open";
    EXPECT_EQ(Ads().Display().video, StandInAdDisplay::Video::Hidden) << "no video for a book that was closed";
    EXPECT_TRUE(Known().empty());
    EXPECT_FALSE(Book().IsShown());
}

// The outcome is fixed when the fixture is constructed, before a test body runs, so another
// outcome needs a fixture of its own.
struct FailedVideoTest : PeifangViewTest {
    FailedVideoTest() : PeifangViewTest(StandInAdOutcome::LoadError) {}
};

TEST_F(FailedVideoTest, AVideoThatFailsToLoadUnlocksNothing) {
    AskToUnlock();
    WatchVideo();
    EXPECT_TRUE(Known().empty());
    // The button stays, so the player can still ask for the unlock after the failure.
    EXPECT_TRUE(Book().jiesuoBtn->gameObject().ActiveSelf());
}

} // namespace
