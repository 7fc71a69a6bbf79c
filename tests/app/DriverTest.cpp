// Plays the example table through the headless driver, as an outside check would.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DriverTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("xianxia-driver-" + std::to_string(getpid()));

    DriverTest() { fs::create_directories(dir); }
    ~DriverTest() override { fs::remove_all(dir); }

    /// Runs the game with these options (headless, seeded, a fresh store) and returns its exit code.
    int Run(const std::string& options) {
        const std::string command = std::string(XIANXIA_BINARY) + " --headless --seed 5 --store " +
                                    (dir / "store.db").string() + " " + options + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Plays a script on the example table.
    int Play(const std::string& script) {
        std::ofstream(dir / "play.txt") << script;
        return Run("--content " XIANXIA_CONTENT_DIR " --load-run " XIANXIA_CONTENT_DIR
                   "/examples/example-run.json --script " + (dir / "play.txt").string());
    }

    json Dump(const std::string& name) { return json::parse(std::ifstream(dir / name)); }

    std::string Stderr() {
        std::ifstream in(dir / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

int CountCards(const json& dump, int id) {
    int count = 0;
    for (const auto& card : dump["cards"]) {
        count += card["id"] == id ? 1 : 0;
    }
    return count;
}

const json* StackWithRow(const json& dump, int row) {
    for (const auto& stack : dump["stacks"]) {
        if (stack["row"] == row) {
            return &stack;
        }
    }
    return nullptr;
}

TEST_F(DriverTest, AWorkerOnTheForestProducesTwiceAndAStoneSells) {
    constexpr int kForest = 1001;
    constexpr int kStone = 202;
    ASSERT_EQ(Play("drag -4.5 -0.4 -4.5 1.8\n"
                   "dump " + (dir / "put.json").string() + "\n"
                   "wait 20.5\n"
                   "dump " + (dir / "worked.json").string() + "\n"
                   "drag 1.8 -1.8 5.2 -2.4\n"
                   "dump " + (dir / "sold.json").string() + "\n"),
              0)
        << Stderr();

    const json put = Dump("put.json");
    const json* forest = StackWithRow(put, kForest);
    ASSERT_NE(forest, nullptr) << "the worker joins the forest";
    EXPECT_EQ((*forest)["state"], "output");
    EXPECT_EQ(put["cards"][(*forest)["cards"][1].get<int>()]["id"], 10101);
    EXPECT_EQ(json::parse(put["stored"]["localUser"].get<std::string>()), put["user"]) << "the release saved the run";

    const json worked = Dump("worked.json");
    // Two cycles of 10 s, and the forest goes on working.
    const json* stillWorking = StackWithRow(worked, kForest);
    ASSERT_NE(stillWorking, nullptr);
    EXPECT_EQ(worked["user"]["basicEntityInfos"].size() >= 2, true);
    int overTime = 0;
    for (const auto& group : worked["user"]["basicEntityInfos"]) {
        for (const auto& record : group) {
            if (record["ID"] == kForest) {
                overTime = record["overTime"];
            }
        }
    }
    EXPECT_EQ(overTime, 2);

    const json sold = Dump("sold.json");
    EXPECT_EQ(sold["user"]["good3"], put["user"]["good3"].get<int>() + 1);
    EXPECT_EQ(CountCards(sold, kStone), CountCards(worked, kStone) - 1);
    EXPECT_EQ(sold["sellZone"]["x"], 5.2f);
}

TEST_F(DriverTest, BrokenContentRefusesToStartAndSaysWhere) {
    const fs::path content = dir / "content";
    fs::create_directories(content);
    fs::copy(XIANXIA_TEST_FIXTURES "/tables_min", content / "tables");
    std::ofstream(content / "tables" / "Year.csv", std::ios::app) << "9,7-9,120,20,1,0,0,0\n";
    EXPECT_EQ(Run("--frames 1 --content " + content.string()), 1);
    EXPECT_NE(Stderr().find("Year.csv:"), std::string::npos) << Stderr();
}

TEST_F(DriverTest, ABadCommandStopsTheRunWithItsLine) {
    EXPECT_EQ(Play("wait 0.1\nclick LoginView.gameStart\n"), 1);
    EXPECT_NE(Stderr().find("play.txt:line 2: no visible button or toggle named 'LoginView.gameStart'"), std::string::npos)
        << Stderr();
    EXPECT_EQ(Play("jump 1 2\n"), 1);
    EXPECT_NE(Stderr().find("play.txt:1: unknown command 'jump'"), std::string::npos) << Stderr();
}

} // namespace
