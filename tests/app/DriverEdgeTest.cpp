// The headless driver as an outside tool meets it: stopped by a signal, handed a folder, broken stores.

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DriverEdgeTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("xianxia-edge-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());

    DriverEdgeTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DriverEdgeTest() override { fs::remove_all(dir); }

    /// Starts the game headless on the shipped content and this test's store; stderr goes to a file.
    pid_t Spawn(std::vector<std::string> options) {
        options.insert(options.begin(),
                       {"--headless", "--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store", (dir / "store.db").string()});
        const pid_t child = fork();
        if (child == 0) {
            std::freopen((dir / "stderr.txt").c_str(), "w", stderr);
            testing_game::ExecGame(options);
            _exit(127);
        }
        return child;
    }

    /// Where the interactive game's standard output goes: away, or into a pipe nobody reads any more.
    enum class Output { Discarded, Unread };

    /// Starts a new run playing its standard input (`--script -`), sends `lines` and a dump, and waits
    /// until the dump is written. Returns the game and the descriptor that writes its input; the game
    /// is -1 when it did not get that far.
    std::pair<pid_t, int> StartInteractive(const std::string& lines, Output output = Output::Discarded) {
        int input[2];
        if (pipe(input) != 0) {
            return {-1, -1};
        }
        const pid_t child = fork();
        if (child == 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
            if (int unread[2]; output == Output::Unread && pipe(unread) == 0) {
                close(unread[0]);
                dup2(unread[1], STDOUT_FILENO);
                close(unread[1]);
            } else {
                std::freopen("/dev/null", "w", stdout);
            }
            std::freopen((dir / "stderr.txt").c_str(), "w", stderr);
            // As a tool starts it (the test program may ignore SIGPIPE, and children inherit that).
            std::signal(SIGPIPE, SIG_DFL);
            testing_game::ExecGame({"--headless", "--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store",
                                    (dir / "store.db").string(), "--new-run", "--script", "-"});
            _exit(127);
        }
        close(input[0]);
        const std::string text = lines + "dump " + (dir / "started.json").string() + "\n";
        if (write(input[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()) || !AppearsSoon(dir / "started.json")) {
            return {-1, input[1]};
        }
        return {child, input[1]};
    }

    /// Waits until the file exists (the game has played that far), at most half a minute.
    static bool AppearsSoon(const fs::path& file) {
        for (int tries = 0; tries < 600 && !fs::exists(file); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fs::exists(file);
    }

    /// Plays `script` on a new run.
    pid_t SpawnScript(const std::string& script) {
        std::ofstream(dir / "play.txt") << script;
        return Spawn({"--new-run", "--script", (dir / "play.txt").string()});
    }

    int ExitCode(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string Stored(const char* key) {
        sqlite3* db = nullptr;
        std::string value;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            }
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return value;
    }

    std::string Stderr() {
        std::ifstream in(dir / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(DriverEdgeTest, SigtermAndSigintEndAScriptAfterAFinalSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(dir / "store.db");
        fs::remove(dir / "started.json");
        // A new run stores nothing until its first save, so a stored run shows the final save.
        const pid_t child = SpawnScript("dump " + (dir / "started.json").string() + "\nwait 86400\n");
        ASSERT_TRUE(AppearsSoon(dir / "started.json")) << Stderr();
        EXPECT_EQ(Stored("localUser"), "");
        kill(child, signal);
        EXPECT_EQ(ExitCode(child), 128 + signal);
        EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
        EXPECT_NE(Stderr().find("stopped by signal " + std::to_string(signal) + ": the run is saved"), std::string::npos);
    }
}

TEST_F(DriverEdgeTest, TheEndOfTheInputEndsAnInteractiveRunAfterAFinalSave) {
    const auto [child, input] = StartInteractive("wait 1\n");
    ASSERT_GT(child, 0) << Stderr();
    EXPECT_EQ(Stored("localUser"), "") << "a new run stores nothing until its first save";
    close(input);
    EXPECT_EQ(ExitCode(child), 0) << Stderr();
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "saved as on quitting";
}

TEST_F(DriverEdgeTest, AStopSignalEndsAnInteractiveRunWaitingForItsNextLineAfterAFinalSave) {
    const auto [child, input] = StartInteractive("");
    ASSERT_GT(child, 0) << Stderr();
    kill(child, SIGTERM);
    // The input stays open: only the signal can end the game. A game that missed it is let go by
    // closing its input, so the test fails instead of waiting for ever.
    int status = 0;
    bool ended = false;
    for (int tries = 0; tries < 600 && !ended; ++tries) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    close(input);
    if (!ended) {
        waitpid(child, nullptr, 0);
        FAIL() << "the game waited for its next line after SIGTERM";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
    EXPECT_NE(Stderr().find("stopped by signal 15: the run is saved"), std::string::npos) << Stderr();
}

TEST_F(DriverEdgeTest, ADumpToAProgramThatStoppedReadingFailsWithItsLineInsteadOfKillingTheGame) {
    const auto [child, input] = StartInteractive("", Output::Unread);
    ASSERT_GT(child, 0) << Stderr();
    const std::string line = "dump -\n";
    ASSERT_EQ(write(input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    close(input);
    EXPECT_EQ(ExitCode(child), 1) << "not ended by SIGPIPE";
    EXPECT_NE(Stderr().find("stdin:2: could not write the dump to standard output"), std::string::npos) << Stderr();
}

TEST_F(DriverEdgeTest, AStoreThatTakesNoSaveFailsTheRun) {
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                     "CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = 'localpeifang' "
                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The human of the example table is carried off and let go: the release saves.
    std::ofstream(dir / "play.txt") << "drag -4.5 -1.0 2 -2\n";
    const pid_t child = Spawn({"--load-run", XIANXIA_CONTENT_DIR "/examples/example-run.json", "--script", (dir / "play.txt").string()});
    EXPECT_EQ(ExitCode(child), 1);
    EXPECT_NE(Stderr().find("save failed, the run goes on unsaved until the next save: database or disk is full"),
              std::string::npos)
        << Stderr();
    EXPECT_NE(Stderr().find("the last save failed"), std::string::npos);
}

TEST_F(DriverEdgeTest, AStoredRunThatIsNoUtf8IsKeptAsideAndStillDumps) {
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                         "INSERT INTO settings VALUES ('localUser', CAST(X'7B22676F6F643322FFFE7D' AS TEXT));",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::ofstream(dir / "play.txt") << "dump " << (dir / "dump.json").string() << "\n";
    EXPECT_EQ(ExitCode(Spawn({"--script", (dir / "play.txt").string()})), 0) << Stderr();
    std::ifstream in(dir / "dump.json");
    const std::string dump{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(dump.find("\"localUser\":\"{\\\"good3\\\"\uFFFD\uFFFD}\""), std::string::npos) << "each bad byte shows as U+FFFD";
    EXPECT_EQ(Stored("localUser.bad"), "{\"good3\"\xff\xfe}");
}

TEST_F(DriverEdgeTest, AScriptThatIsAFolderIsRefused) {
    fs::create_directories(dir / "scripts");
    const pid_t child = Spawn({"--new-run", "--script", (dir / "scripts").string()});
    EXPECT_EQ(ExitCode(child), 1);
    EXPECT_NE(Stderr().find((dir / "scripts").string() + ": cannot be read (the script)"), std::string::npos) << Stderr();
}

} // namespace
