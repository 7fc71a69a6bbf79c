// The driver's interactive mode, as a tool uses it: commands written to the game's standard input one
// at a time, each dump read back from its standard output before the next command is chosen.

#include "GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The game started with `--script -`, its standard input and output on pipes.
class InteractiveGame {
public:
    explicit InteractiveGame(const fs::path& dir) : _stderr(dir / "stderr.txt") {
        int toGame[2];
        int fromGame[2];
        // A game that has ended must fail the test, not kill it with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) {
            return;
        }
        const std::string store = (dir / "store.db").string();
        const std::string errors = _stderr.string();
        _pid = fork();
        if (_pid == 0) {
            dup2(toGame[0], STDIN_FILENO);
            dup2(fromGame[1], STDOUT_FILENO);
            if (FILE* err = std::freopen(errors.c_str(), "w", stderr); err == nullptr) {
                _exit(127);
            }
            for (const int end : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
                close(end);
            }
            testing_game::ExecGame({"--headless", "--seed", "5", "--store", store, "--content", XIANXIA_CONTENT_DIR,
                                    "--load-run", XIANXIA_CONTENT_DIR "/examples/example-run.json", "--script", "-"});
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        _in = toGame[1];
        _out = fromGame[0];
    }
    ~InteractiveGame() {
        CloseInput();
        if (_out >= 0) {
            close(_out);
        }
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool Started() const { return _pid > 0; }

    void Send(const std::string& lines) {
        ASSERT_EQ(write(_in, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }

    /// The next line the game writes, or nothing when none comes within 20 s (or the game ended).
    std::optional<std::string> ReadLine() {
        std::string line;
        for (char c = 0; c != '\n';) {
            pollfd ready{_out, POLLIN, 0};
            if (poll(&ready, 1, 20000) != 1 || read(_out, &c, 1) != 1) {
                return std::nullopt;
            }
            line += c;
        }
        return line;
    }

    void CloseInput() {
        if (_in >= 0) {
            close(_in);
            _in = -1;
        }
    }

    int ExitCode() {
        CloseInput();
        int status = 0;
        waitpid(_pid, &status, 0);
        _exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Stderr() const {
        std::ifstream in(_stderr);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    fs::path _stderr;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    bool _exited = false;
};

class InteractiveDriverTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("xianxia-interactive-" + std::to_string(getpid()));

    InteractiveDriverTest() { fs::create_directories(dir); }
    ~InteractiveDriverTest() override { fs::remove_all(dir); }
};

TEST_F(InteractiveDriverTest, EachDumpArrivesBeforeTheNextCommandIsSent) {
    constexpr int kForest = 1001;
    InteractiveGame game(dir);
    ASSERT_TRUE(game.Started());

    game.Send("dump -\n");
    const std::optional<std::string> before = game.ReadLine();
    ASSERT_TRUE(before) << game.Stderr();
    const json first = json::parse(*before);
    EXPECT_EQ(first["user"]["year"], 1);

    // Chosen from what the first dump showed: the worker goes onto the forest.
    game.Send("# put the worker to work\n\ndrag -4.5 -1.0 -4.5 0.4\ndump -\n");
    const std::optional<std::string> after = game.ReadLine();
    ASSERT_TRUE(after) << game.Stderr();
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
    InteractiveGame game(dir);
    ASSERT_TRUE(game.Started());
    game.Send("frames 1\ntap 1\n");
    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_NE(game.Stderr().find("stdin:2: 'tap' takes 2 arguments, got 1"), std::string::npos) << game.Stderr();
}

} // namespace
