// Plays the example table through the headless driver, as an outside check would.

#include "GameProcess.h"
#include "app/DumpAgreement.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DriverTest : public testing_game::GameProcessTest {
protected:
    /// The store the next run uses; a fresh one unless a test runs on the same one twice.
    std::string store = "store.db";

    /// Runs the game with these options (headless, seeded, a fresh store) and returns its exit code.
    /// It runs in the test's folder, where the shipped scripts write their dumps.
    int Run(const std::string& options) {
        return GameProcessTest::Run(
            testing_game::Words("--headless --seed 5 --store " + (dir / store).string() + " " + options));
    }

    /// Plays a script on the example table, its pointer commands made by the mouse or by touch.
    int Play(const std::string& script, const std::string& pointer = "mouse", const std::string& options = "") {
        std::ofstream(dir / "play.txt") << script;
        return Run("--pointer " + pointer + " " + options +
                   " --content " XIANXIA_CONTENT_DIR " --load-run " XIANXIA_CONTENT_DIR
                   "/examples/example-run.json --script " +
                   (dir / "play.txt").string());
    }

    /// Plays one of the driver scripts kept with the tests on the saved run beside it.
    int PlayShipped(const std::string& name, const std::string& options = "") {
        const std::string fixtures = XIANXIA_TEST_FIXTURES "/driver/";
        return Run("--content " XIANXIA_CONTENT_DIR " --load-run " + fixtures + name + "-run.json --script " +
                   fixtures + name + ".txt " + options);
    }

    // A dump that is missing or is no JSON makes the parser throw, which fails the test at the
    // place where the dump was expected.
    json Dump(const std::string& name) { return json::parse(std::ifstream(dir / name)); }
};

// The cards array holds stacked and loose cards alike, so a card counts whether or not it lies in
// a stack.
int CountCards(const json& dump, int id) {
    int count = 0;
    for (const auto& card : dump["cards"]) {
        count += card["id"] == id ? 1 : 0;
    }
    return count;
}

/// The production cycles the saved run counts for the first card with this Item ID.
int SavedOverTime(const json& dump, int id) {
    // Records are grouped, so both levels are searched. A card without a record gives -1, which
    // cannot be taken for zero finished cycles.
    for (const auto& group : dump["user"]["basicEntityInfos"]) {
        for (const auto& record : group) {
            if (record["ID"] == id) {
                return record["overTime"];
            }
        }
    }
    return -1;
}

// The result points into the dump, so the dump must be a variable that outlives it, not a
// temporary. It is null when no stack is on that row, for example because its work has ended.
const json* StackWithRow(const json& dump, int row) {
    for (const auto& stack : dump["stacks"]) {
        if (stack["row"] == row) {
            return &stack;
        }
    }
    return nullptr;
}

TEST_F(DriverTest, AWorkerOnTheForestProducesTwiceAndAStoneSellsAlikeByMouseAndByTouch) {
    for (const std::string pointer : {"mouse", "touch"}) {
        store = pointer + ".db";
        ASSERT_EQ(Play("drag -4.5 -1.0 -4.5 0.4\n"
                       "dump " +
                           (dir / (pointer + "-put.json")).string() +
                           "\n"
                           "wait 20.5\n"
                           "dump " +
                           (dir / (pointer + "-worked.json")).string() +
                           "\n"
                           "drag 1.8 -1.8 5.2 -2.4\n"
                           "dump " +
                           (dir / (pointer + "-sold.json")).string() + "\n",
                       pointer),
                  0)
            << pointer << ": " << Stderr();
    }
    for (const std::string dump : {"put.json", "worked.json", "sold.json"}) {
        ExpectDumpsAgree(Dump("mouse-" + dump), Dump("touch-" + dump), dump);
    }
    // What both played: the mouse's run.
    constexpr int kForest = 1001;
    constexpr int kStone = 202;
    const json put = Dump("mouse-put.json");
    const json* forest = StackWithRow(put, kForest);
    ASSERT_NE(forest, nullptr) << "the worker joins the forest";
    EXPECT_EQ((*forest)["state"], "output");
    EXPECT_EQ(put["cards"][(*forest)["cards"][1].get<int>()]["id"], 10101);
    EXPECT_EQ(json::parse(put["stored"]["localUser"].get<std::string>()), put["user"]) << "the release saved the run";

    const json worked = Dump("mouse-worked.json");
    // Two cycles of 10 s, and the forest goes on working.
    const json* stillWorking = StackWithRow(worked, kForest);
    ASSERT_NE(stillWorking, nullptr);
    EXPECT_EQ(worked["user"]["basicEntityInfos"].size() >= 2, true);
    EXPECT_EQ(SavedOverTime(worked, kForest), 2);

    const json sold = Dump("mouse-sold.json");
    EXPECT_EQ(sold["user"]["good3"], put["user"]["good3"].get<int>() + 1);
    EXPECT_EQ(CountCards(sold, kStone), CountCards(worked, kStone) - 1);
    EXPECT_EQ(sold["sellZone"]["x"], 5.2f);
}

// Gives the position of the first match in the cards array, the same numbering that stacks, fight
// targets and drag targets use. -1 means there is no such card.
int IndexOfCard(const json& dump, int id) {
    for (std::size_t i = 0; i < dump["cards"].size(); ++i) {
        if (dump["cards"][i]["id"] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares whole log entries; a line that merely contains the text does not count.
int CountLogged(const json& dump, const std::string& line) {
    int count = 0;
    for (const auto& entry : dump["log"]) {
        count += entry == line ? 1 : 0;
    }
    return count;
}

TEST_F(DriverTest, TheBackgroundSavesTheRunAndCraftsStandStillUntilTheAppComesBack) {
    constexpr int kForest = 1001;
    ASSERT_EQ(Play("drag -4.5 -1.0 -4.5 0.4\n"
                   "wait 3\n"
                   "app background\n"
                   "dump " +
                   (dir / "away.json").string() +
                   "\n"
                   "wait 600\n"
                   "app foreground\n"
                   "dump " +
                   (dir / "back.json").string() +
                   "\n"
                   "app lowmemory\n"
                   "dump " +
                   (dir / "low.json").string() + "\n"),
              0)
        << Stderr();
    const json away = Dump("away.json");
    EXPECT_EQ(json::parse(away["stored"]["localUser"].get<std::string>()), away["user"]) << "saved on the way out";
    const json back = Dump("back.json");
    const json* before = StackWithRow(away, kForest);
    const json* after = StackWithRow(back, kForest);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr) << "ten minutes away finished nothing";
    EXPECT_NEAR((*after)["leavetime"].get<double>(), (*before)["leavetime"].get<double>(), 2.0 / 60);
    EXPECT_NE(Dump("low.json")["log"].dump().find("low memory"), std::string::npos);
}

// Follows one year end through three dumps: the limit reached, one card sold, and the next year
// begun after a second sale. The year number, the change flag and the time scale must move
// together, and only at the last step.
TEST_F(DriverTest, AYearEndFeedsTheHumansWaitsForTwoSalesOverTheCardLimitAndBeginsTheNextYear) {
    ASSERT_EQ(PlayShipped("year-end"), 0) << Stderr();
    constexpr int kFruit = 30101;
    constexpr int kStone = 202;

    const json ended = Dump("year-end.json");
    EXPECT_EQ(ended["year"], 1);
    EXPECT_EQ(ended["isYearChange"], true);
    EXPECT_EQ(ended["timeScale"], 0);
    // The line is logged once for each of the two humans, who need one food apiece.
    EXPECT_EQ(CountLogged(ended, "需要消耗的食物数量:1"), 2);
    EXPECT_EQ(CountCards(ended, kFruit), 1) << "each human ate one fruit";
    EXPECT_EQ(CountCards(ended, 10101), 2);
    // Two over the limit of 20. The first sale leaves 21 and the year still waits; the second
    // leaves 20 and the next year can begin.
    EXPECT_EQ(ended["cards"].size(), 22u);
    EXPECT_EQ(CountLogged(ended, "卡牌数量不足"), 1);

    const json oneSold = Dump("one-sold.json");
    EXPECT_EQ(oneSold["year"], 1) << "one card is still over the limit of 20";
    EXPECT_EQ(CountCards(oneSold, kStone), 18);

    const json next = Dump("new-year.json");
    EXPECT_EQ(next["year"], 2);
    EXPECT_EQ(next["isYearChange"], false);
    EXPECT_EQ(next["timeScale"], 1);
    EXPECT_EQ(CountCards(next, kStone), 17);
    EXPECT_EQ(CountCards(next, 1004), 1) << "the trader of every second year";
    EXPECT_EQ(json::parse(next["stored"]["localUser"].get<std::string>())["year"], 2) << "the new year is saved";
}

// Looks at the fight twice, while it goes on and after the wolf's death. Which loot falls depends
// on chance, so the test checks that the cards found and the logged number agree instead of
// expecting certain cards.
TEST_F(DriverTest, AWorkerDroppedOnAWolfFightsItAndTheWolfLeavesItsLoot) {
    ASSERT_EQ(PlayShipped("fight"), 0) << Stderr();
    constexpr int kWolf = 60101;
    constexpr int kWorker = 10101;

    const json fighting = Dump("fighting.json");
    const int wolf = IndexOfCard(fighting, kWolf);
    const int worker = IndexOfCard(fighting, kWorker);
    ASSERT_GE(wolf, 0);
    ASSERT_GE(worker, 0);
    EXPECT_EQ(fighting["cards"][worker]["state"], "attack");
    // Targets are indexes into the cards array, so the two cards must name each other's position,
    // not each other's Item ID.
    EXPECT_EQ(fighting["cards"][worker]["target"], wolf);
    EXPECT_EQ(fighting["cards"][wolf]["target"], worker);
    EXPECT_EQ(fighting["cards"][worker]["layer"], "attack");

    const json after = Dump("after-fight.json");
    EXPECT_EQ(CountCards(after, kWolf), 0);
    ASSERT_EQ(CountCards(after, kWorker), 1);
    int loot = 0;
    // Sums the possible loot cards left on the table. The log must report exactly this sum, so a
    // card that was announced but not placed, or the reverse, fails the test.
    for (const int id : {30103, 204, 205}) {
        loot += CountCards(after, id);
    }
    EXPECT_GE(CountLogged(after, "掉落卡牌数量:" + std::to_string(loot)), 1);
    EXPECT_GT(loot, 0) << "this seed drops loot";
    // With the fight over, no card may be left in the attack state.
    for (const auto& card : after["cards"]) {
        EXPECT_EQ(card["state"], "normal");
    }
}

TEST_F(DriverTest, EachCardInTheDumpGivesTheTypeOfItsItemRowAfterTheOlderFields) {
    ASSERT_EQ(PlayShipped("fight"), 0) << Stderr();
    // The first two columns of the Item table, ID and type, hold no quotes or commas.
    std::map<int, int> typeOfItem;
    std::ifstream items(XIANXIA_CONTENT_DIR "/tables/Item.csv");
    std::string line;
    std::getline(items, line);
    while (std::getline(items, line)) {
        const std::size_t comma = line.find(',');
        typeOfItem[std::stoi(line.substr(0, comma))] = std::stoi(line.substr(comma + 1));
    }

    // Read in the order written, so that the new field's place shows.
    const auto fighting = nlohmann::ordered_json::parse(std::ifstream(dir / "fighting.json"));
    ASSERT_FALSE(fighting["cards"].empty());
    for (const auto& card : fighting["cards"]) {
        EXPECT_EQ(card["type"], typeOfItem.at(card["id"].get<int>())) << card.dump();
        ASSERT_GE(card.size(), 2u);
        EXPECT_EQ(std::prev(card.end(), 2).key(), "target") << "older fields keep their places";
        EXPECT_EQ(std::prev(card.end()).key(), "type");
    }
    const json sorted = Dump("fighting.json");
    EXPECT_EQ(sorted["cards"][IndexOfCard(sorted, 60101)]["type"], 601) << "the wolf is an enemy";
    EXPECT_EQ(sorted["cards"][IndexOfCard(sorted, 10101)]["type"], 101) << "the worker is a human";
}

TEST_F(DriverTest, AtSixTimesTheSpeedWithTheBoardCheckedEveryFrameCraftsKeepTheirTiming) {
    constexpr int kForest = 1001;
    // Ten seconds a cycle: 19.5 s of simulated time hold one, 20.5 s two.
    for (const auto& [seconds, cycles] : {std::pair{"19.5", 1}, std::pair{"20.5", 2}}) {
        store = std::string(seconds) + ".db";
        ASSERT_EQ(Play("drag -4.5 -1.0 -4.5 0.4\nwait " + std::string(seconds) + "\ndump " +
                           (dir / "fast.json").string() + "\n",
                       "mouse", "--speed 6 --check-invariants"),
                  0)
            << Stderr();
        EXPECT_EQ(SavedOverTime(Dump("fast.json"), kForest), cycles) << seconds << " s";
    }
}

// Takes a copy of the small fixture tables and appends one bad row to Year.csv, so that the rest
// of the content is not what stops the start. The error has to name the file.
TEST_F(DriverTest, BrokenContentRefusesToStartAndSaysWhere) {
    const fs::path content = dir / "content";
    fs::create_directories(content);
    fs::copy(XIANXIA_TEST_FIXTURES "/tables_min", content / "tables");
    std::ofstream(content / "tables" / "Year.csv", std::ios::app) << "9,7-9,120,20,1,0,0,0\n";
    // The single frame is a limit for the failure case: a game that started after all would end by
    // itself instead of hanging the test.
    EXPECT_EQ(Run("--frames 1 --content " + content.string()), 1);
    EXPECT_NE(Stderr().find("Year.csv:"), std::string::npos) << Stderr();
}

TEST_F(DriverTest, ABadCommandStopsTheRunWithItsLine) {
    EXPECT_EQ(Play("wait 0.1\nclick LoginView.gameStart\n"), 1);
    EXPECT_NE(Stderr().find("play.txt:line 2: no visible button or toggle named 'LoginView.gameStart'"),
              std::string::npos)
        << Stderr();
    EXPECT_EQ(Play("jump 1 2\n"), 1);
    EXPECT_NE(Stderr().find("play.txt:1: unknown command 'jump'"), std::string::npos) << Stderr();
    // Shown but under the pause dialog's backdrop: a finger there would press the backdrop.
    EXPECT_EQ(Play("click GameView.stopBtn\nclick GameView.peifangBtn\n"), 1);
    EXPECT_NE(Stderr().find("play.txt:line 2: the button or toggle 'GameView.peifangBtn' is covered by 'PauseView'"),
              std::string::npos)
        << Stderr();
}

// The reward paths: the dialogs' buttons start reward videos and the ad stand-in plays them.

bool Shows(const json& dump, const std::string& view) {
    for (const auto& shown : dump["views"]) {
        if (shown == view) {
            return true;
        }
    }
    return false;
}

int Humans(const json& dump) {
    return CountCards(dump, 10101);
}

/// The 22 cards of the run over the card limit: a human, a fruit and 20 pieces of wood.
void ExpectEveryCardKept(const json& dump) {
    EXPECT_EQ(Humans(dump), 1);
    EXPECT_EQ(CountCards(dump, 30101), 1);
    EXPECT_EQ(CountCards(dump, 201), 20);
}

// Follows the rewarded way past the card limit: the dialog opens over 22 cards, the video plays
// above it, and its reward starts the next year without a sale. All 22 cards must still be there,
// though the limit of 20 would otherwise ask for two to go.
TEST_F(DriverTest, TheCardLimitRewardKeepsEveryCardIntoTheNextYear) {
    ASSERT_EQ(PlayShipped("card-limit-reward"), 0) << Stderr();

    const json limit = Dump("limit.json");
    EXPECT_TRUE(Shows(limit, "CardEndView"));
    // Comparing the complete list also proves that no other button can be pressed, which a search
    // for these two would not.
    EXPECT_EQ(limit["buttons"], json({"CardEndView.CardSell", "CardEndView.VideoCard"}))
        << "the HUD's buttons lie under the dialog's backdrop";
    EXPECT_EQ(limit["timeScale"], 0);
    EXPECT_EQ(limit["cards"].size(), 22u);

    const json playing = Dump("playing.json");
    EXPECT_EQ(playing["ads"]["video"], "playing");
    EXPECT_TRUE(playing["ads"]["banner"]);
    // The dialog must stay open until the reward arrives; closing it when the video starts would
    // leave the player nothing to return to if the video failed.
    EXPECT_TRUE(Shows(playing, "CardEndView")) << "the dialog waits under the video";

    const json rewarded = Dump("rewarded.json");
    EXPECT_EQ(rewarded["lastEvent"], 9999);
    EXPECT_FALSE(Shows(rewarded, "CardEndView"));
    EXPECT_FALSE(rewarded["ads"]["banner"]);
    // The year has already changed in the dump taken at the reward, before the script moves on to
    // the later dump.
    EXPECT_EQ(rewarded["year"], 2);
    ExpectEveryCardKept(rewarded);

    const json next = Dump("next-year.json");
    EXPECT_EQ(next["ads"]["video"], "hidden");
    ExpectEveryCardKept(next);
    EXPECT_EQ(next["timeScale"], 1);
}

// Goes from a table without humans, through the reward, to the next year. The revived human must
// be a full card with its own place and fighting numbers, and time must run again afterwards.
TEST_F(DriverTest, TheRevivalBringsTheHumanBackAndTheYearGoesOn) {
    ASSERT_EQ(PlayShipped("revival"), 0) << Stderr();

    const json dead = Dump("dead.json");
    EXPECT_TRUE(Shows(dead, "HumanEndView"));
    EXPECT_EQ(Humans(dead), 0);

    const json revived = Dump("revived.json");
    EXPECT_EQ(revived["lastEvent"], 19999);
    EXPECT_FALSE(Shows(revived, "HumanEndView"));
    ASSERT_EQ(Humans(revived), 1);
    // Exactly one human was asserted above, so the checks inside run once and cannot be skipped by
    // finding no card.
    for (const auto& card : revived["cards"]) {
        if (card["id"] == 10101) {
            EXPECT_NEAR(card["x"].get<double>(), -2.0, 1e-3);
            EXPECT_EQ(card["maxHp"], 9);
            // Health equals the maximum of 9, so the human comes back unhurt.
            EXPECT_EQ(card["hp"], 9);
            EXPECT_EQ(card["attack"], 3);
        }
    }
    const json next = Dump("next-year.json");
    EXPECT_EQ(next["year"], 2);
    EXPECT_EQ(next["timeScale"], 1);
}

TEST_F(DriverTest, ALoadErrorLeavesTheDialogOpenAndNoSecretReachesTheLogOrTheDump) {
    std::ofstream(dir / "deploy.json")
        << R"({"advertising": {"mediaId": 1009434, "mediaKey": "KEY-0123456789abcdef-KEY",
        "channel": "test-store", "standIn": {"outcome": "load-error"}}, "account": {"clientId": "CLIENT-abcdefghijk",
        "clientToken": "TOKEN-0123456789ABCDEFGHIJabcdefghij012345"}})";
    ASSERT_EQ(PlayShipped("card-limit-reward", "--deploy deploy.json"), 0) << Stderr();
    const json rewarded = Dump("rewarded.json");
    EXPECT_TRUE(Shows(rewarded, "CardEndView"));
    EXPECT_EQ(rewarded["year"], 1);
    EXPECT_EQ(rewarded["ads"]["outcome"], "load-error");

    std::string everything = Stderr();
    for (const char* name : {"limit.json", "playing.json", "rewarded.json", "next-year.json"}) {
        everything += Dump(name).dump();
    }
    EXPECT_NE(everything.find("加载激励视频错误! 错误 code: 5004 message: no ad fill"), std::string::npos);
    EXPECT_EQ(everything.find("KEY-0123456789abcdef-KEY"), std::string::npos);
    EXPECT_EQ(everything.find("CLIENT-abcdefghijk"), std::string::npos);
    EXPECT_EQ(everything.find("TOKEN-0123456789"), std::string::npos);
}

} // namespace

namespace {

// Adds nothing to DriverTest; it gives the tests of the table's view and handling a suite name of
// their own, so they can be run apart.
class TableDriverTest : public DriverTest {};

/// A rect of the dump's screen pixels: top-left corner and size.
struct ScreenRect {
    float x, y, w, h;
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
    // to 10 and one from 10 to 20 are clear of each other.
    bool Overlaps(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Keeps the dump's order, which callers rely on when they pick a panel by index.
std::vector<ScreenRect> HudCover(const json& dump) {
    std::vector<ScreenRect> rects;
    for (const auto& r : dump["hudCover"]) {
        rects.push_back({r["x"], r["y"], r["width"], r["height"]});
    }
    return rects;
}

/// A card of the dump on a frame 1080 pixels high and `width` wide, at the table's home view (150
/// pixels a unit).
ScreenRect CardOnScreen(const json& card, float width) {
    constexpr float kPixelsPerUnit = 150;
    // The table's origin is the middle of the screen and its y axis points up, while pixels count
    // down. On a 1920 wide frame a card at -4.5, 0.4 has its centre at 285, 480; being 165 by 195
    // pixels, its corner lies at 202.5, 382.5.
    const float x = width / 2 + card["x"].get<float>() * kPixelsPerUnit;
    const float y = 540 - card["y"].get<float>() * kPixelsPerUnit;
    return {x - 1.1f / 2 * kPixelsPerUnit, y - 1.3f / 2 * kPixelsPerUnit, 1.1f * kPixelsPerUnit, 1.3f * kPixelsPerUnit};
}

TEST_F(TableDriverTest, ACardLeftUnderTheTaskPanelIsEasedOutAndItsCraftBarShowsClearOfTheHud) {
    auto dumpTo = [this](const std::string& name) { return "dump " + (dir / name).string() + "\n"; };
    const struct {
        const char* screen;
        float width;
        const char* options;
    } screens[] = {{"16:9", 1920, ""},
                   {"a phone with a notch on the left", 2400, "--window-size 2400x1080 --safe-area 100,0,0,0"}};
    for (const auto& screen : screens) {
        store = std::string(screen.options).empty() ? "wide.db" : "phone.db";
        // The forest is let go at the table's top edge, under the task panel.
        ASSERT_EQ(Play("drag -4.5 0.4 -4.5 3.2\n" + dumpTo("left.json") + "wait 1\n" + dumpTo("eased.json") +
                           "drag -4.5 -1.0 -4.5 0.45\nwait 2\n" + dumpTo("working.json"),
                       "mouse", screen.options),
                  0)
            << Stderr();
        const json left = Dump("left.json");
        const std::vector<ScreenRect> hud = HudCover(left);
        ASSERT_GE(hud.size(), 6u) << "the year and task panels, the counters, three buttons and the shop";
        const json& forestLeft = left["cards"][IndexOfCard(left, 1001)];
        EXPECT_GT(forestLeft["y"].get<float>(), 2.8f) << screen.screen << ": released at the top edge";
        EXPECT_TRUE(std::ranges::any_of(
            hud, [&](const ScreenRect& r) { return r.Overlaps(CardOnScreen(forestLeft, screen.width)); }));

        const json eased = Dump("eased.json");
        const json& forestEased = eased["cards"][IndexOfCard(eased, 1001)];
        EXPECT_NEAR(forestEased["x"].get<float>(), -4.5f, 1e-3f)
            << screen.screen << ": straight down, the shortest way out";
        EXPECT_NEAR(forestEased["y"].get<float>(), 0.45f, 0.01f) << screen.screen;
        for (const ScreenRect& r : hud) {
            EXPECT_FALSE(r.Overlaps(CardOnScreen(forestEased, screen.width)))
                << screen.screen << ": " << r.x << "," << r.y;
        }

        const json working = Dump("working.json");
        const json* forest = StackWithRow(working, 1001);
        ASSERT_NE(forest, nullptr) << screen.screen << ": the worker joined the forest where it was eased to";
        const json& bar = (*forest)["bar"];
        ASSERT_TRUE(bar.is_object()) << "a crafting stack shows its bar";
        EXPECT_EQ(bar["text"], "8秒") << "10 s of work, 2 s done";
        // The bar with its seconds: 156 x 28 canvas pixels, 1.5 screen pixels each at the table's zoom.
        const ScreenRect barRect{bar["x"].get<float>() - 117, bar["y"].get<float>() - 21, 234, 42};
        EXPECT_GE(barRect.y, 0);
        EXPECT_LE(barRect.y + barRect.h, 1080);
        for (const ScreenRect& r : HudCover(working)) {
            EXPECT_FALSE(r.Overlaps(barRect)) << screen.screen << ": the bar is under the HUD at " << r.x << "," << r.y;
        }
    }
}

TEST_F(TableDriverTest, OnAPhoneWithANotchTheHudAndTheSellZoneKeepToTheSafeArea) {
    ASSERT_EQ(Play("frames 1\ndump " + (dir / "phone.json").string() + "\ndrag 1.8 -1.8 6.7 -2.4\ndump " +
                       (dir / "sold.json").string() + "\n",
                   "mouse", "--window-size 2400x1080 --safe-area 100,0,90,30"),
              0)
        << Stderr();
    const json phone = Dump("phone.json");
    const std::vector<ScreenRect> hud = HudCover(phone);
    ASSERT_GE(hud.size(), 6u);
    EXPECT_FLOAT_EQ(hud[0].x, 100 + 24) << "the year panel keeps its margin from the notch";
    EXPECT_FLOAT_EQ(hud[3].x + hud[3].w, 2400 - 90 - 24) << "so does the pause button from the right inset";
    EXPECT_FLOAT_EQ(hud[6].y + hud[6].h, 1080 - 30 - 4) << "the shop row rises above the bottom inset";
    // 150 pixels a unit: the zone keeps 0.2 units from the safe area's right edge and 0.8 from its bottom.
    const json& zone = phone["sellZone"];
    EXPECT_NEAR(zone["x"].get<float>() + zone["width"].get<float>() / 2, 8 - 90.0f / 150 - 0.2f, 1e-3f);
    EXPECT_NEAR(zone["y"].get<float>() - zone["height"].get<float>() / 2, -3.6f + 30.0f / 150 + 0.4f, 1e-3f);
    EXPECT_EQ(Dump("sold.json")["user"]["good3"], phone["user"]["good3"].get<int>() + 1)
        << "the zone where it is sells";
}

TEST_F(TableDriverTest, CarriedCardsShowWhatTheyWouldJoinRefuseOrPayAndAKeptHumanIsExplained) {
    auto dumpTo = [this](const std::string& name) { return "dump " + (dir / name).string() + "\n"; };
    ASSERT_EQ(Play("press -4.5 -1.0\nmove -4.5 -0.2\nmove -4.5 0.2\n" + dumpTo("join.json") + "release\n" +
                   "press 1.8 -1.8\nmove 0.9 0.5\nmove 0.9 1.4\n" + dumpTo("refused.json") + "move 5.2 -2.4\n" +
                   dumpTo("sell.json") + "release\n" + dumpTo("sold.json") + "press -4.5 0.4\nmove -4.5 -0.4\n" +
                   "release\n" // the worker leaves the forest
                   "press -4.5 0.15\nmove 5.2 -2.0\nmove 5.2 -2.4\n" +
                   dumpTo("human.json") + "release\n" + dumpTo("kept.json") + "wait 1\n" + dumpTo("eased.json")),
              0)
        << Stderr();
    const json join = Dump("join.json");
    EXPECT_EQ(join["drag"]["verdict"], "join");
    EXPECT_EQ(join["drag"]["target"], IndexOfCard(join, 1001)) << "the forest is lit";

    const json refused = Dump("refused.json");
    EXPECT_EQ(refused["drag"]["verdict"], "refused") << "a crafting stack takes nothing";
    EXPECT_EQ(refused["drag"]["reason"], "正在制作，不能放入");

    const json sell = Dump("sell.json");
    EXPECT_EQ(sell["drag"]["verdict"], "sell");
    EXPECT_EQ(sell["drag"]["sellText"], "+1 灵石");
    const json sold = Dump("sold.json");
    EXPECT_TRUE(sold["drag"].is_null());
    EXPECT_EQ(sold["user"]["good3"], sell["user"]["good3"].get<int>() + 1);

    const json human = Dump("human.json");
    EXPECT_EQ(human["drag"]["verdict"], "sell");
    EXPECT_EQ(human["drag"]["sellText"], "不能出售");
    const json kept = Dump("kept.json");
    EXPECT_EQ(kept["texts"]["CommonTip.tipText"], "凡人不能出售，留在桌上");
    EXPECT_EQ(CountCards(kept, 10101), CountCards(human, 10101));
    // The human does not stay on the zone: it is eased off beside it.
    const json eased = Dump("eased.json");
    const json& zone = eased["sellZone"];
    for (const auto& card : eased["cards"]) {
        const bool lone = card["stack"] == -1;
        const bool onZone =
            std::abs(card["x"].get<float>() - zone["x"].get<float>()) < (zone["width"].get<float>() + 1.1f) / 2 &&
            std::abs(card["y"].get<float>() - zone["y"].get<float>()) < (zone["height"].get<float>() + 1.3f) / 2;
        EXPECT_FALSE(lone && onZone) << card.dump();
    }
}

TEST_F(TableDriverTest, AFailedDropStaysWhereReleasedOrBesideItsTargetAndShovesNothing) {
    ASSERT_EQ(Play("dump " + (dir / "before.json").string() +
                   "\n"
                   "drag 1.8 -1.8 2.0 -0.5\nwait 1\ndump " +
                   (dir / "open.json").string() +
                   "\n"
                   "drag 2.0 -0.5 0.9 1.2\nwait 1\ndump " +
                   (dir / "refused.json").string() + "\n"),
              0)
        << Stderr();
    const json before = Dump("before.json");
    const json open = Dump("open.json");
    int stone = -1;
    for (std::size_t i = 0; i < before["cards"].size(); ++i) {
        if (before["cards"][i]["x"] == 1.8f && before["cards"][i]["y"] == -1.8f) {
            stone = static_cast<int>(i);
        }
    }
    ASSERT_GE(stone, 0) << "the lone stone";
    EXPECT_FLOAT_EQ(open["cards"][stone]["x"].get<float>(), 2.0f) << "released where nothing lies";
    EXPECT_FLOAT_EQ(open["cards"][stone]["y"].get<float>(), -0.5f);

    const json refused = Dump("refused.json");
    constexpr int kCharcoalRow = 20002; // stone, charcoal and a worker at 0.9, 1.8
    const json* crafting = StackWithRow(refused, kCharcoalRow);
    ASSERT_NE(crafting, nullptr);
    const json& top = refused["cards"][(*crafting)["cards"][0].get<int>()];
    EXPECT_FLOAT_EQ(top["x"].get<float>(), 0.9f) << "the refusing stack is not shoved";
    EXPECT_FLOAT_EQ(top["y"].get<float>(), 1.8f);
    const float dx = std::abs(refused["cards"][stone]["x"].get<float>() - 0.9f);
    const float dy = refused["cards"][stone]["y"].get<float>() - 1.2f;
    EXPECT_LT(std::hypot(dx, dy), 1.5f) << "the card stays beside where it was released";
    // Clear of the stack's column (1.1 wide, 1.3 + 2 x 0.25 high, hanging from the top card).
    const float sx = refused["cards"][stone]["x"].get<float>();
    const float sy = refused["cards"][stone]["y"].get<float>();
    const bool apart = std::abs(sx - 0.9f) >= 1.1f || sy - 0.65f >= 1.8f + 0.65f || sy + 0.65f <= 1.8f - 0.65f - 0.5f;
    EXPECT_TRUE(apart) << sx << "," << sy;
}

TEST_F(TableDriverTest, AFingerHeldStillOnACardExplainsItAndMovingItAwayHidesTheExplanation) {
    auto dumpTo = [this](const std::string& name) { return "dump " + (dir / name).string() + "\n"; };
    ASSERT_EQ(Play("press -4.5 0.4\nwait 0.2\n" + dumpTo("early.json") + "wait 0.4\n" + dumpTo("forest.json") +
                       "release\n" + "wait 1\n" + dumpTo("lifted.json") + "press -4.5 -1.0\n" +
                       dumpTo("elsewhere.json") + "wait 0.6\n" + dumpTo("human.json") + "move -3.2 -1.0\n" +
                       dumpTo("moved.json") + "release\nwait 1\n" + dumpTo("dropped.json"),
                   "touch"),
              0)
        << Stderr();
    EXPECT_TRUE(Dump("early.json")["texts"]["CardInfoView.T_name"].is_null()) << "not before half a second";
    const json forest = Dump("forest.json")["texts"];
    EXPECT_EQ(forest["CardInfoView.T_name"], "山林");
    EXPECT_FALSE(forest["CardInfoView.T_des"].get<std::string>().empty());
    EXPECT_EQ(forest["CardInfoView.T_numbers"], "还能产出 8 次，用尽后消失") << "a producer's uses left";
    EXPECT_EQ(forest["CardInfoView.T_recipes"], "尚未学会用到它的配方");
    EXPECT_EQ(forest["CardInfoView.T_recipeHeading"], "尚未学会用到它的配方");
    const json human = Dump("human.json")["texts"];
    EXPECT_EQ(human["CardInfoView.T_name"], "凡人");
    EXPECT_EQ(human["CardInfoView.T_numbers"], "左：攻击 1　右：生命 8/8") << "what the two numbers mean";
    EXPECT_TRUE(Dump("moved.json")["texts"]["CardInfoView.T_name"].is_null()) << "a drag hides it";
    EXPECT_EQ(Dump("lifted.json")["texts"]["CardInfoView.T_name"], "山林")
        << "it stays for the finger to tap its recipes";
    EXPECT_TRUE(Dump("elsewhere.json")["texts"]["CardInfoView.T_name"].is_null())
        << "a touch elsewhere hides it at once";
    EXPECT_TRUE(Dump("dropped.json")["texts"]["CardInfoView.T_name"].is_null())
        << "a lifted finger leaves nothing to explain where it was";
}

// Whatever the window's shape, a card's face is as large as at 16:9 (its smallest text, the numbers,
// 12 dp there), the table's whole height is in view and its whole width is in view or reached by
// panning, and the sell zone, a bought pack and every HUD button stay in view and can be pressed.
TEST_F(TableDriverTest, EveryWindowShapeShowsTheTableAtCardSizeWithThePacksTheSellZoneAndEveryHudButton) {
    constexpr float kDesignedPixelsPerUnit = 150; // 1080 pixels over the table's 7.2 units at 16:9
    for (const char* size : {"1920x1080", "2400x1080", "1440x1080", "1080x1920", "1080x2400", "1200x1200"}) {
        SCOPED_TRACE(size);
        store = std::string(size) + ".db";
        const auto dumpTo = [this](const char* name) { return "dump " + (dir / name).string() + "\n"; };
        // Every press below would fail, naming its line, if it aimed off the screen or at a covered button.
        // The pans drag the bare table one way and then the other: upright they show each side of it.
        ASSERT_EQ(Play("wait 0.1\nclick GameView.GameGoodIcons[0]\nclick GameView.GameGoodIcons[6]\nwait 1\n" +
                           dumpTo("home.json") + "pan 3 1 -3 1\n" + dumpTo("right.json") +
                           "click GameView.speedBtn\npan 0 1 6 1\n" + dumpTo("left.json") +
                           "click GameView.peifangBtn\nclick PeifangView.closeBtn\nclick GameView.stopBtn\nclick "
                           "PauseView.AgainClick\n",
                       "mouse", std::string("--window-size ") + size),
                  0)
            << Stderr();
        // The table's left edge, and its right edge less the screen's width, in screen pixels, at their best.
        float leftEdge = -1e9f;
        float rightEdge = 1e9f;
        for (const char* name : {"home.json", "right.json", "left.json"}) {
            SCOPED_TRACE(name);
            const json dump = Dump(name);
            const json& camera = dump["camera"];
            const float width = camera["screenWidth"];
            const float height = camera["screenHeight"];
            const float ppu = camera["pixelsPerUnit"];
            EXPECT_FLOAT_EQ(camera["zoom"].get<float>(), 1) << "the home view's zoom";
            EXPECT_FLOAT_EQ(ppu, kDesignedPixelsPerUnit) << "a card's face reads as at 16:9";
            EXPECT_GE(std::min(width, height), 1080) << "a layout pixel is as large whichever way the window stands";
            const auto toScreenX = [&](float x) { return width / 2 + (x - camera["x"].get<float>()) * ppu; };
            auto onScreen = [&](float x, float y, float w, float h) {
                const float left = toScreenX(x - w / 2);
                const float top = height / 2 - (y - camera["y"].get<float>() + h / 2) * ppu;
                return left >= -0.5f && top >= -0.5f && left + w * ppu <= width + 0.5f &&
                       top + h * ppu <= height + 0.5f;
            };
            EXPECT_TRUE(onScreen(camera["x"], 0, 1, 2 * 2.9f + 1.3f)) << "the table's whole height";
            leftEdge = std::max(leftEdge, toScreenX(-5.8f - 0.55f));
            rightEdge = std::min(rightEdge, toScreenX(5.8f + 0.55f) - width);
            const json& zone = dump["sellZone"];
            EXPECT_TRUE(onScreen(zone["x"], zone["y"], 1.1f, zone["height"]))
                << "a card-wide middle of the sell zone, to drop a card on";
            const std::vector<ScreenRect> hud = HudCover(dump);
            for (const ScreenRect& r : hud) {
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width + 0.5f && r.y + r.h <= height + 0.5f)
                    << r.x << "," << r.y;
                for (const ScreenRect& other : hud) {
                    EXPECT_TRUE(&r == &other || !r.Overlaps(other)) << "HUD parts apart: " << r.x << "," << r.y;
                }
            }
        }
        EXPECT_GE(leftEdge, -0.5f) << "the table's left edge in view at home or after a pan";
        EXPECT_LE(rightEdge, 0.5f) << "the table's right edge in view at home or after a pan";
        const json home = Dump("home.json");
        ASSERT_FALSE(home["packs"].empty()) << "the first pack bought (the stones buy no second)";
        for (const auto& pack : home["packs"]) {
            const json& camera = home["camera"];
            const float ppu = camera["pixelsPerUnit"];
            const float x =
                camera["screenWidth"].get<float>() / 2 + (pack["x"].get<float>() - camera["x"].get<float>()) * ppu;
            const float y =
                camera["screenHeight"].get<float>() / 2 - (pack["y"].get<float>() - camera["y"].get<float>()) * ppu;
            EXPECT_TRUE(x - 0.55f * ppu >= 0 && x + 0.55f * ppu <= camera["screenWidth"].get<float>() &&
                        y - 0.65f * ppu >= 0 && y + 0.65f * ppu <= camera["screenHeight"].get<float>())
                << pack;
        }
    }
}

TEST_F(TableDriverTest, APointerCommandAimedOffTheScreenIsAScriptErrorNamingItsLine) {
    for (const char* command :
         {"press 30 0", "tap 0 -14", "drag 0 0 12 0", "move -20 1", "wheel 9 9 1", "pan 0 0 0 14", "pinch 0 0 1 40"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Play(std::string("wait 0.1\n") + command + "\n", "mouse", "--window-size 1080x1920"), 1);
        EXPECT_NE(Stderr().find("play.txt:line 2: the point "), std::string::npos) << Stderr();
        EXPECT_NE(Stderr().find("lies off the screen"), std::string::npos) << Stderr();
    }
}

TEST_F(TableDriverTest, TypingIntoTheBooksFilterListsTheRecipesOfThatNameAndTheEraseKeyOrTheCrossClearsIt) {
    for (const char* keys : {"type 木炭", "erase 1"}) {
        EXPECT_EQ(Play(std::string("click GameView.peifangBtn\n") + keys + "\n"), 1);
        EXPECT_NE(Stderr().find("line 2: no text field has the keyboard's focus"), std::string::npos) << Stderr();
    }
    const auto dumpTo = [this](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    ASSERT_EQ(Play("click GameView.peifangBtn\nclick TypeIcon.3\nclick PeifangView.filter\n" + dumpTo("empty.json") +
                   "type 木炭\n" + dumpTo("charcoal.json") + "erase 1\n" + dumpTo("wood.json") + "erase 5\n" +
                   dumpTo("erased.json") + "type 砖\n" + dumpTo("brick.json") + "click PeifangView.clearFilter\n" +
                   dumpTo("cleared.json")),
              0)
        << Stderr();
    const auto shows = [this](const char* dump, const char* button) {
        const json buttons = Dump(dump)["buttons"];
        return std::find(buttons.begin(), buttons.end(), json(button)) != buttons.end();
    };
    const auto typed = [this](const char* dump) { return Dump(dump)["texts"]["PeifangView.filter.Text"]; };
    constexpr const char* kCharcoal = "TypeListIcon.20001"; // 木炭
    constexpr const char* kBrick = "TypeListIcon.20002";    // 青砖
    constexpr const char* kCross = "PeifangView.clearFilter";
    constexpr const char* kPlaceholder = "按名称查找";
    EXPECT_FALSE(shows("empty.json", kCross)) << "nothing to clear";
    EXPECT_TRUE(shows("charcoal.json", kCharcoal));
    EXPECT_FALSE(shows("charcoal.json", kBrick)) << "青砖 is not 木炭";
    EXPECT_TRUE(shows("charcoal.json", kCross));
    EXPECT_EQ(typed("wood.json"), "木") << "one press takes off one character";
    EXPECT_TRUE(shows("wood.json", kCharcoal));
    EXPECT_EQ(typed("erased.json"), kPlaceholder) << "more presses than characters leave the field empty";
    EXPECT_FALSE(shows("erased.json", kCross));
    EXPECT_FALSE(shows("brick.json", kCharcoal));
    EXPECT_TRUE(shows("brick.json", kBrick));
    EXPECT_EQ(typed("cleared.json"), kPlaceholder) << "the cross empties the field";
    EXPECT_FALSE(shows("cleared.json", kCross));
    EXPECT_EQ(Dump("cleared.json")["buttons"], Dump("erased.json")["buttons"])
        << "the book lists as with a field erased by hand";
}

TEST_F(TableDriverTest, ACardWhereTheExplanationOnceLayIsPickedUpWhileItShows) {
    auto dumpTo = [this](const std::string& name) { return "dump " + (dir / name).string() + "\n"; };
    // The forest is explained; the crafting stack at 3.6, 1.4 lies where the panel used to cover the
    // table's right side.
    ASSERT_EQ(
        Play("move -4.5 0.4\nwait 0.6\n" + dumpTo("shown.json") + "drag 3.6 1.95 2.6 0.3\n" + dumpTo("dragged.json")),
        0)
        << Stderr();
    EXPECT_EQ(Dump("shown.json")["texts"]["CardInfoView.T_name"], "山林");
    const json dragged = Dump("dragged.json");
    EXPECT_TRUE(dragged["texts"]["CardInfoView.T_name"].is_null()) << "picking up a card puts the panel away";
    bool moved = false;
    for (const auto& card : dragged["cards"]) {
        moved = moved ||
                (card["id"] == 20102 && std::hypot(card["x"].get<float>() - 3.6f, card["y"].get<float>() - 1.4f) > 1);
    }
    EXPECT_TRUE(moved) << "the stack under the panel's old place went with the pointer";
}

TEST_F(TableDriverTest, TheMouseRestingOnACardExplainsItAndItsRecipeOpensInTheBook) {
    auto dumpTo = [this](const std::string& name) { return "dump " + (dir / name).string() + "\n"; };
    // The table's stacks finish their crafts, so their recipes are learnt; then the mouse rests on a wood.
    ASSERT_EQ(Play("wait 6.5\nmove 0.4 -1.8\nwait 0.6\n" + dumpTo("wood.json") + "move 2.6 -0.6\nwait 0.2\n" +
                   dumpTo("passing.json") + "click CardInfoView.recipes[0]\n" + dumpTo("book.json") +
                   "click PeifangView.closeBtn\nmove 0.4 -1.8\nwait 0.6\nmove -3.0 -1.0\nwait 0.6\n" +
                   dumpTo("bare.json") + "move 0.4 -1.8\nwait 0.6\n" + dumpTo("again.json") + "app back\nwait 0.6\n" +
                   dumpTo("paused.json")),
              0)
        << Stderr();
    const json wood = Dump("wood.json")["texts"];
    EXPECT_EQ(wood["CardInfoView.T_name"], "木材");
    EXPECT_EQ(wood["CardInfoView.T_recipeHeading"], "配方：");
    EXPECT_EQ(wood["CardInfoView.T_recipes"], "配方：灶台、灵田、木炭");
    // The example table's stacks have taught three recipes that take wood by now.
    EXPECT_EQ(wood["CardInfoView.recipes[0]"], "灶台");
    EXPECT_EQ(wood["CardInfoView.recipes[1]"], "灵田");
    EXPECT_EQ(wood["CardInfoView.recipes[2]"], "木炭");
    EXPECT_TRUE(wood["CardInfoView.recipes[3]"].is_null()) << "a button for each known recipe only";
    const json buttons = Dump("wood.json")["buttons"];
    EXPECT_NE(std::ranges::find(buttons, json("CardInfoView.recipes[0]")), buttons.end());
    EXPECT_EQ(Dump("passing.json")["texts"]["CardInfoView.T_name"], "木材")
        << "crossing the table on the way does not hide it";

    const json book = Dump("book.json");
    EXPECT_TRUE(Shows(book, "PeifangView"));
    EXPECT_EQ(book["texts"]["PeifangView.T_goodName"], "灶台");
    bool takesWood = false;
    for (int k = 0; k < 8; ++k) {
        takesWood = takesWood || book["texts"]["PeifangView.T_peifangIcons[" + std::to_string(k) + "]"] == "木材×1";
    }
    EXPECT_TRUE(takesWood) << "the recipe shown is the one that takes the card";
    EXPECT_TRUE(book["texts"]["CardInfoView.T_name"].is_null());
    EXPECT_EQ(book["timeScale"], 0);
    EXPECT_TRUE(Dump("bare.json")["texts"]["CardInfoView.T_name"].is_null()) << "resting on the bare table hides it";
    EXPECT_EQ(Dump("again.json")["texts"]["CardInfoView.T_name"], "木材");
    const json paused = Dump("paused.json");
    EXPECT_TRUE(Shows(paused, "PauseView"));
    EXPECT_TRUE(paused["texts"]["CardInfoView.T_name"].is_null()) << "a card under a dialog is not explained";
}

TEST_F(TableDriverTest, TheViewZoomsAndPansWithinTheTableAndCardsTheZoneAndTheHudStillWorkByMouseAndByTouch) {
    for (const std::string pointer : {"mouse", "touch"}) {
        SCOPED_TRACE(pointer);
        store = pointer + ".db";
        auto dumpTo = [this, &pointer](const std::string& name) {
            return "dump " + (dir / (pointer + "-" + name)).string() + "\n";
        };
        ASSERT_EQ(Play("wheel 5.2 -2.4 20\n" + dumpTo("closest.json") + "drag 1.8 -1.8 2.0 -0.5\n" +
                           dumpTo("dropped.json") + "press 2.0 -0.5\nmove 4.0 -1.5\nmove 5.2 -2.4\n" +
                           dumpTo("selling.json") + "release\n" + dumpTo("sold.json") + "click GameView.speedBtn\n" +
                           dumpTo("speed.json") + "pan 4 -2 -2 1.5\n" + dumpTo("panned.json") + "pinch 0 0 2 1\n" +
                           dumpTo("pinched.json") + "wheel 0 0 -20\n" + dumpTo("widest.json") +
                           "wheel 2 2 2\nclick GameView.stopBtn\n"
                           "click PauseView.GameEnd\n" +
                           dumpTo("left.json"),
                       pointer),
                  0)
            << Stderr();
        auto dump = [this, &pointer](const std::string& name) { return Dump(pointer + "-" + name); };
        // The closest view: the sell zone stays under the wheel, 1740 px across on the 1920 px screen.
        const json closest = dump("closest.json");
        constexpr float kClosestZoom = 3.6f / 2.6f;
        EXPECT_NEAR(closest["camera"]["zoom"].get<float>(), kClosestZoom, 1e-4f);
        const float pixelsPerUnit = 540 / 2.6f;
        EXPECT_NEAR(960 + (5.2f - closest["camera"]["x"].get<float>()) * pixelsPerUnit, 1740, 1);
        EXPECT_NEAR(540 - (-2.4f - closest["camera"]["y"].get<float>()) * pixelsPerUnit, 900, 1);

        const json dropped = dump("dropped.json");
        const int stone = IndexOfCard(dropped, 202);
        ASSERT_GE(stone, 0);
        EXPECT_NEAR(dropped["cards"][stone]["x"].get<float>(), 2.0f, 0.01f)
            << "a drop while zoomed lands where released";
        EXPECT_NEAR(dropped["cards"][stone]["y"].get<float>(), -0.5f, 0.01f);
        const json selling = dump("selling.json");
        EXPECT_EQ(selling["drag"]["verdict"], "sell");
        EXPECT_EQ(selling["drag"]["sellText"], "+1 灵石");
        EXPECT_EQ(dump("sold.json")["user"]["good3"], dropped["user"]["good3"].get<int>() + 1);
        EXPECT_EQ(dump("speed.json")["texts"]["GameView.speedText"], "2×")
            << "the HUD's buttons work on a zoomed table";

        // Dragged far up and left, the view stops at the table's lower right corner: 6.4 - 2.6 x 16/9 across.
        const json panned = dump("panned.json")["camera"];
        EXPECT_NEAR(panned["x"].get<float>(), 6.4f - 2.6f * 16 / 9, 1e-3f);
        EXPECT_NEAR(panned["y"].get<float>(), -1.0f, 1e-3f);
        EXPECT_NEAR(panned["zoom"].get<float>(), kClosestZoom, 1e-4f);
        // Pinched to half the closeness, wheeled further out, or zoomed in again and the run left for the start
        // screen: the whole table, centred.
        for (const std::string name : {"pinched.json", "widest.json", "left.json"}) {
            const json camera = dump(name)["camera"];
            EXPECT_NEAR(camera["zoom"].get<float>(), 1, 1e-4f) << name;
            EXPECT_NEAR(camera["x"].get<float>(), 0, 1e-3f) << name;
            EXPECT_NEAR(camera["y"].get<float>(), 0, 1e-3f) << name;
        }
    }
}

// The recipe book, played from a new run by its buttons.

bool Contains(const json& list, int value) {
    return std::ranges::find(list, json(value)) != list.end();
}

TEST_F(DriverTest, TheRecipeBookPinsCharcoalForTask106AndUnlocksARecipeByVideo) {
    ASSERT_EQ(
        Run("--content " XIANXIA_CONTENT_DIR " --new-run --script " XIANXIA_TEST_FIXTURES "/driver/recipe-book.txt"), 0)
        << Stderr();

    const json opened = Dump("opened.json");
    EXPECT_TRUE(Shows(opened, "PeifangView"));
    EXPECT_EQ(opened["timeScale"], 0) << "the game stands still while the book is open";
    EXPECT_FALSE(opened["texts"]["PeifangView.T_goodName"].is_null());

    const json pinned = Dump("pinned.json");
    EXPECT_EQ(pinned["texts"]["PeifangView.T_goodName"], "木炭");
    EXPECT_EQ(pinned["texts"]["PeifangView.T_peifangIcons[1]"], "人类×1");
    EXPECT_EQ(pinned["texts"]["GameView.peifangInfo"], "木炭：木材×2、人类×1");
    EXPECT_TRUE(Contains(pinned["user"]["overTaskid"], 106));

    const json locked = Dump("locked.json");
    EXPECT_EQ(locked["texts"]["PeifangView.T_goodName"], "??????");
    EXPECT_EQ(locked["texts"]["PeifangView.T_peifangIcons[0]"], "");

    const json unlocked = Dump("unlocked.json");
    EXPECT_EQ(unlocked["lastEvent"], 29999);
    EXPECT_EQ(unlocked["texts"]["PeifangView.T_goodName"], "金丹真人");
    EXPECT_TRUE(Shows(unlocked, "PeifangView"));
    const json stored = json::parse(Dump("saved.json")["stored"]["localpeifang"].get<std::string>());
    EXPECT_TRUE(Contains(stored["peifang"], 20023)) << stored;

    const json closed = Dump("closed.json");
    EXPECT_FALSE(Shows(closed, "PeifangView"));
    EXPECT_EQ(closed["timeScale"], 1);
    EXPECT_FALSE(closed["ads"]["banner"]);
    EXPECT_EQ(closed["texts"]["GameView.peifangInfo"], "木炭：木材×2、人类×1") << "the pin stays on the HUD";
}

} // namespace
