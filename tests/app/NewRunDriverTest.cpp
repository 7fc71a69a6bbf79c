// A new run played from its first pack through the headless driver, with the HUD's buttons.

#include "GameProcess.h"
#include "app/DumpAgreement.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class NewRunDriverTest : public testing_game::GameProcessTest {
protected:
    /// The seed the next run is played with.
    std::string seed = "5";

    /// Plays the script in a folder of its own for the pointer device ("mouse" or "touch"), on a new
    /// run or (with `start` empty) from the start screen.
    int Play(const fs::path& script, const std::string& pointer, const std::string& start = "--new-run") {
        fs::create_directories(dir / pointer);
        return Run(testing_game::Words("--headless --seed " + seed + " " + start + " --pointer " + pointer +
                                       " --content " + XIANXIA_CONTENT_DIR + " --store store.db --script " +
                                       script.string()),
                   testing_game::GameStart::InFolder(dir / pointer));
    }

    json Dump(const std::string& name, const std::string& pointer = "mouse") {
        // If the script did not write this dump, the stream is empty, json::parse throws, and
        // googletest reports the test as failed.
        return json::parse(std::ifstream(dir / pointer / name));
    }

    std::string Stderr(const std::string& pointer = "mouse") { return GameProcessTest::Stderr(dir / pointer); }
};

// Counts the cards in play with this id. A dump with no such card gives 0.
int CountCards(const json& dump, int id) {
    return static_cast<int>(std::ranges::count_if(dump["cards"], [id](const json& card) { return card["id"] == id; }));
}

bool Has(const json& list, const std::string& name) {
    return std::ranges::find(list, json(name)) != list.end();
}

TEST_F(NewRunDriverTest, FirstPackToAWorkingForestAndMorePacksAlikeByMouseAndByTouch) {
    for (const char* pointer : {"mouse", "touch"}) {
        ASSERT_EQ(Play(fs::path(XIANXIA_TEST_SCRIPTS) / "new-run-first-pack.txt", pointer), 0) << pointer;
        EXPECT_EQ(Stderr(pointer), "") << "nothing went wrong, so nothing is said";
    }
    // Once both devices agree on all five dumps, the checks below need to read just the mouse's,
    // which is Dump's default.
    for (const char* name : {"start.json", "bought.json", "opened.json", "claimed.json", "shopping.json"}) {
        ExpectDumpsAgree(Dump(name, "mouse"), Dump(name, "touch"), name);
    }

    const json start = Dump("start.json");
    EXPECT_EQ(start["views"], json::array({"GameView"}));
    EXPECT_TRUE(start["cards"].empty());
    EXPECT_EQ(start["user"]["good3"], 10);
    EXPECT_EQ(start["texts"]["GameView.yearText"], "第1年");
    EXPECT_EQ(start["texts"]["GameView.goodNum3"], "10");
    EXPECT_TRUE(Has(start["buttons"], "GameView.GameGoodIcons[6]"));
    EXPECT_FALSE(Has(start["buttons"], "GameView.getBtn"));

    const json bought = Dump("bought.json");
    ASSERT_EQ(bought["packs"].size(), 1u);
    EXPECT_EQ(bought["packs"][0]["kind"], 101);
    EXPECT_EQ(bought["packs"][0]["rows"], json::array({101, 102, 103}));
    EXPECT_EQ(bought["packs"][0]["isClick"], false);
    // The run began with 10, so the first pack cost 3.
    EXPECT_EQ(bought["user"]["good3"], 7);
    EXPECT_TRUE(Has(bought["buttons"], "GameView.getBtn")) << "placing the first pack completes task 101";

    const json opened = Dump("opened.json");
    EXPECT_TRUE(opened["packs"].empty());
    // The pack gives three cards of these ids. The sum leaves open how they divide among the
    // three, which is up to the draw.
    EXPECT_EQ(CountCards(opened, 10101) + CountCards(opened, 1001) + CountCards(opened, 30101), 3);
    EXPECT_EQ(opened["user"]["overTaskid"], json::array({101, 102}));
    // The stored run is JSON text inside the JSON dump and needs a parse of its own. The empty
    // list shows that the opened pack is gone from the save as well as from the table.
    EXPECT_EQ(json::parse(opened["stored"]["localUser"].get<std::string>())["bagInfos"], json::array());

    const json claimed = Dump("claimed.json");
    EXPECT_EQ(claimed["user"]["overTaskid"], json::array({101, 102, 103})) << "the human works the forest";
    EXPECT_EQ(claimed["user"]["nowTaskid"], 104);
    // The 7 left after the first pack, and 2, 2 and 3 for the three finished tasks, make 14, the
    // number the HUD shows below.
    EXPECT_EQ(claimed["user"]["good3"], 7 + 2 + 2 + 3);
    EXPECT_EQ(claimed["texts"]["GameView.goodNum3"], "14");
    ASSERT_EQ(claimed["stacks"].size(), 1u);
    EXPECT_EQ(claimed["stacks"][0]["state"], "output");

    const json shopping = Dump("shopping.json");
    EXPECT_GE(CountCards(shopping, 30101), 2) << "the forest brought food";
    EXPECT_GE(CountCards(shopping, 201), 1);
    EXPECT_EQ(shopping["user"]["nowTaskid"], 105);
    // From 14, another 3 come in and the pack of kind 102 takes 8, which leaves 9. The toast
    // checked below then says that there is not enough for a further purchase.
    EXPECT_EQ(shopping["user"]["good3"], 14 + 3 - 8);
    ASSERT_EQ(shopping["packs"].size(), 1u);
    EXPECT_EQ(shopping["packs"][0]["kind"], 102);
    EXPECT_EQ(shopping["packs"][0]["rows"].size(), 4u);
    EXPECT_TRUE(Has(shopping["views"], "CommonTip"));
    EXPECT_EQ(shopping["texts"]["CommonTip.tipText"], "灵石不足");
}

/// The dump without its log, which is written for people and may say how long something took.
json WithoutLog(json dump) {
    // The dump is passed by value, so the caller's keeps its log.
    dump.erase("log");
    return dump;
}

// Tools compare runs of one seed (a table change, a bot's move): a seed must deal, draw and time
// everything the same way again, while another seed deals differently.
TEST_F(NewRunDriverTest, ASeedPlaysTheSameGameAgainAndAnotherSeedDealsDifferently) {
    const fs::path script = fs::path(XIANXIA_TEST_SCRIPTS) / "new-run-first-pack.txt";
    ASSERT_EQ(Play(script, "mouse"), 0) << Stderr();
    fs::rename(dir / "mouse", dir / "first");
    ASSERT_EQ(Play(script, "mouse"), 0) << Stderr();
    for (const char* name : {"start.json", "bought.json", "opened.json", "claimed.json", "shopping.json"}) {
        EXPECT_EQ(WithoutLog(Dump(name)), WithoutLog(json::parse(std::ifstream(dir / "first" / name)))) << name;
    }

    // Later lines of the script are aimed at the cards seed 5 deals; its first pack is opened alike.
    seed = "6";
    fs::remove_all(dir / "mouse");
    std::ofstream(dir / "first-pack.txt")
        << "click GameView.GameGoodIcons[0]\ntap -5.6 -1.75\nwait 0.5\ndump opened.json\n";
    ASSERT_EQ(Play(dir / "first-pack.txt", "mouse"), 0) << Stderr();
    EXPECT_NE(Dump("opened.json")["cards"], json::parse(std::ifstream(dir / "first" / "opened.json"))["cards"]);
}

TEST_F(NewRunDriverTest, ANewRunLeftWithoutALoginReturnsToAStartScreenThatAsksForTheLogin) {
    ASSERT_EQ(Play(fs::path(XIANXIA_TEST_SCRIPTS) / "new-run-left-for-the-start-screen.txt", "mouse"), 0);

    const json left = Dump("left.json");
    EXPECT_EQ(left["views"], json::array({"LoginView"}));
    EXPECT_EQ(left["account"]["loggedIn"], false);
    // The login button and the start button exclude each other: before the login there is just
    // TapLogin, and in the later dump just GameStart.
    EXPECT_TRUE(Has(left["buttons"], "LoginView.TapLogin"));
    EXPECT_FALSE(Has(left["buttons"], "LoginView.GameStart")) << "it would not start without a login";
    EXPECT_FALSE(Has(left["buttons"], "LoginView.GameAgainClick"));

    const json admitted = Dump("admitted.json");
    EXPECT_TRUE(admitted["account"]["loggedIn"]);
    EXPECT_TRUE(Has(admitted["buttons"], "LoginView.GameStart"));
    EXPECT_FALSE(Has(admitted["buttons"], "LoginView.TapLogin"));
}

TEST_F(NewRunDriverTest, FromTheStartScreenThroughAnAgreementAndTheSettingsToTheFirstPack) {
    ASSERT_EQ(Play(fs::path(XIANXIA_TEST_SCRIPTS) / "start-screen-to-first-pack.txt", "mouse", ""), 0);

    const json title = Dump("title.json");
    EXPECT_EQ(title["views"], json::array({"LoginView"}));
    EXPECT_TRUE(title["cards"].empty());
    for (const char* button : {"LoginView.TapLogin", "LoginView.isTongyi", "LoginView.OpenYonghu",
                               "LoginView.OpenYinsi", "LoginView.OpenSettingView"}) {
        EXPECT_TRUE(Has(title["buttons"], button)) << button;
    }
    EXPECT_FALSE(Has(title["buttons"], "LoginView.GameStart")) << "the account channel asks for a login first";
    EXPECT_EQ(title["account"], json({{"channel", 2}, {"loggedIn", false}, {"loginPanel", false}}));
    EXPECT_EQ(title["stored"]["xieyi"], 1) << "first launch stores every switch as on";

    const json agreement = Dump("agreement.json");
    EXPECT_TRUE(Has(agreement["views"], "YonghuView"));
    EXPECT_TRUE(Has(agreement["buttons"], "YonghuView.OkClick"));

    EXPECT_EQ(Dump("music-off.json")["stored"]["music"], 0);
    const json panel = Dump("login-panel.json");
    EXPECT_TRUE(Has(panel["buttons"], "TapLoginView.Authorise"));
    EXPECT_TRUE(panel["account"]["loginPanel"]);
    const json admitted = Dump("admitted.json");
    EXPECT_TRUE(admitted["account"]["loggedIn"]);
    EXPECT_TRUE(Has(admitted["buttons"], "LoginView.GameStart"));
    EXPECT_FALSE(Has(admitted["buttons"], "LoginView.GameAgainClick")) << "nothing stored to continue";
    EXPECT_FALSE(Has(admitted["buttons"], "LoginView.TapLogin"));
    const json loading = Dump("loading.json");
    EXPECT_TRUE(Has(loading["views"], "LoginView"));
    EXPECT_TRUE(Has(loading["views"], "GameView")) << "the run plays under the loading bar";
    EXPECT_EQ(loading["stored"]["music"], 1);

    const json started = Dump("started.json");
    EXPECT_EQ(started["views"], json::array({"GameView"}));
    EXPECT_EQ(started["user"]["year"], 1);
    EXPECT_EQ(started["user"]["good3"], 10);
    const json opened = Dump("opened.json");
    EXPECT_TRUE(opened["packs"].empty());
    EXPECT_EQ(CountCards(opened, 10101) + CountCards(opened, 1001) + CountCards(opened, 30101), 3);
    EXPECT_TRUE(Has(Dump("back-paused.json")["views"], "PauseView"));
    EXPECT_EQ(Dump("back-resumed.json")["views"], json::array({"GameView"}));

    // Players and designers read standard error: a session that goes well says nothing there. The
    // services' own lines stay in the log the driver reads.
    EXPECT_EQ(Stderr(), "");
    EXPECT_EQ(title["log"].front(), "account stand-in: set up for region cn, language zh_Hans");
    EXPECT_EQ(loading["log"], json::array({"初始化完毕"}));
}

} // namespace
