// The driver's interactive mode, as a tool uses it: commands written to the game's standard input one
// at a time, each dump read back from its standard output before the next command is chosen.

#include "GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using nlohmann::json;

class InteractiveDriverTest : public testing_game::GameProcessTest {
protected:
    /// The game started with `--script -`, its standard input and output on pipes.
    testing_game::GameProcess StartInteractive() {
        return Start({"--headless", "--seed", "5", "--store", (dir / "store.db").string(), "--content",
                      XIANXIA_CONTENT_DIR, "--load-run", XIANXIA_CONTENT_DIR "/examples/example-run.json", "--script",
                      "-"},
                     testing_game::GameStart::WithOutput(testing_game::GameStart::Output::Piped));
    }
};

TEST_F(InteractiveDriverTest, EachDumpArrivesBeforeTheNextCommandIsSent) {
    constexpr int kForest = 1001;
    testing_game::GameProcess game = StartInteractive();
    ASSERT_TRUE(game.Started());

    ASSERT_TRUE(game.Send("dump -\n"));
    const std::optional<std::string> before = game.ReadLine();
    ASSERT_TRUE(before) << Stderr();
    const json first = json::parse(*before);
    EXPECT_EQ(first["user"]["year"], 1);

    // Chosen from what the first dump showed: the worker goes onto the forest.
    ASSERT_TRUE(game.Send("# put the worker to work\n\ndrag -4.5 -1.0 -4.5 0.4\ndump -\n"));
    const std::optional<std::string> after = game.ReadLine();
    ASSERT_TRUE(after) << Stderr();
    const json second = json::parse(*after);
    bool working = false;
    for (const auto& stack : second["stacks"]) {
        working = working || (stack["row"] == kForest && stack["state"] == "output");
    }
    EXPECT_TRUE(working) << *after;
    EXPECT_EQ(second["cards"].size(), first["cards"].size());

    EXPECT_EQ(game.ExitCode(), 0) << "the end of the input ends the script";
}

TEST_F(InteractiveDriverTest, ABadLineEndsTheGameNamingItsLine) {
    testing_game::GameProcess game = StartInteractive();
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Send("frames 1\ntap 1\n"));
    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_NE(Stderr().find("stdin:2: 'tap' takes 2 arguments, got 1"), std::string::npos) << Stderr();
}

} // namespace
