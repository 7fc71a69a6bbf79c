// The headless driver as an outside tool meets it: stopped by a signal, handed a folder, broken stores.

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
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
    /// `inChild` runs in the new process before the game starts (limits, environment).
    pid_t Spawn(std::vector<std::string> options, const std::function<void()>& inChild = {}) {
        options.insert(options.begin(),
                       {"--headless", "--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store", (dir / "store.db").string()});
        return SpawnGame(std::move(options), inChild);
    }

    /// Starts the game in a window of SDL's dummy video driver, as a player's desktop would run it.
    pid_t SpawnWindow(std::vector<std::string> options) {
        options.insert(options.begin(), {"--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store", (dir / "store.db").string()});
        return SpawnGame(std::move(options), [] {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        });
    }

    pid_t SpawnGame(const std::vector<std::string>& options, const std::function<void()>& inChild) {
        const pid_t child = fork();
        if (child == 0) {
            std::freopen((dir / "stderr.txt").c_str(), "w", stderr);
            if (inChild) {
                inChild();
            }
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

TEST_F(DriverEdgeTest, ASecondCopyOnTheSameStoreSaysSoAndLeavesTheStoreAlone) {
    const auto [first, input] = StartInteractive("");
    ASSERT_GT(first, 0) << Stderr();
    const std::string started = Stored("localUser");
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "in a window" : "headless");
        std::ofstream(dir / "play.txt") << "save\n";
        const std::vector<std::string> options{"--new-run", "--script", (dir / "play.txt").string()};
        const pid_t second = window ? SpawnWindow(options) : Spawn(options);
        EXPECT_EQ(ExitCode(second), 1);
        EXPECT_NE(Stderr().find("游戏已经在运行"), std::string::npos) << Stderr();
        EXPECT_EQ(Stored("localUser"), started) << "the second copy wrote nothing";
    }
    close(input);
    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "the first copy saves as it leaves";
}

TEST_F(DriverEdgeTest, AnotherProgramsDatabaseIsRefusedAndKeptAsItWas) {
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE accounts (name TEXT, secret TEXT); INSERT INTO accounts VALUES ('a', 'b');", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    const auto before = fs::file_size(dir / "store.db");
    std::ofstream(dir / "play.txt") << "save\n";
    EXPECT_EQ(ExitCode(Spawn({"--new-run", "--script", (dir / "play.txt").string()})), 1);
    EXPECT_NE(Stderr().find("not this game's settings file, left as it is"), std::string::npos) << Stderr();
    EXPECT_EQ(fs::file_size(dir / "store.db"), before);
    EXPECT_EQ(Stored("localUser"), "");
}

// SQLite applies a write-ahead log it finds beside a database, whichever database wrote it.
TEST_F(DriverEdgeTest, AStoreWithAnotherDatabasesLogBesideItIsRefusedAndTheLogKept) {
    std::ofstream(dir / "play.txt") << "save\n";
    ASSERT_EQ(ExitCode(Spawn({"--new-run", "--script", (dir / "play.txt").string()})), 0) << Stderr();
    const std::string saved = Stored("localUser");
    sqlite3* other = nullptr;
    sqlite3_open((dir / "other.db").c_str(), &other);
    sqlite3_exec(other, "PRAGMA journal_mode=WAL; CREATE TABLE accounts (name TEXT); INSERT INTO accounts VALUES ('a');",
                 nullptr, nullptr, nullptr);
    fs::copy_file(dir / "other.db-wal", dir / "store.db-wal", fs::copy_options::overwrite_existing);
    sqlite3_close(other);
    const auto log = fs::file_size(dir / "store.db-wal");
    EXPECT_EQ(ExitCode(Spawn({"--new-run", "--script", (dir / "play.txt").string()})), 1);
    EXPECT_NE(Stderr().find("not this game's settings file"), std::string::npos) << Stderr();
    EXPECT_EQ(fs::file_size(dir / "store.db-wal"), log) << "the foreign log is kept";
    fs::remove(dir / "store.db-wal");
    fs::remove(dir / "store.db-shm");
    EXPECT_EQ(Stored("localUser"), saved) << "the game's own file is as it was";
}

TEST_F(DriverEdgeTest, AStoreDeletedDuringPlayIsMadeAgainAtTheNextSaveAndThePlayerTold) {
    const auto [child, input] = StartInteractive("");
    ASSERT_GT(child, 0) << Stderr();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(dir / ("store.db" + std::string(suffix)));
    }
    const std::string lines = "save\ndump " + (dir / "saved.json").string() + "\n";
    ASSERT_EQ(write(input, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ASSERT_TRUE(AppearsSoon(dir / "saved.json")) << Stderr();
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "written to a new store at the path";
    std::ifstream in(dir / "saved.json");
    const std::string dump{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(dump.find("存档文件已丢失，进度已重新保存"), std::string::npos) << "the toast tells the player";
    close(input);
    EXPECT_EQ(ExitCode(child), 0) << Stderr();
    EXPECT_NE(Stderr().find("was deleted while the game ran"), std::string::npos) << Stderr();
}

// An endless file given as any of the game's inputs is refused at its size limit with its name.
TEST_F(DriverEdgeTest, AnEndlessFileIsRefusedWithItsNameInsteadOfFillingMemory) {
    std::ofstream(dir / "play.txt") << "save\n";
    const struct {
        std::vector<std::string> options;
        int exitCode;
    } cases[] = {
        {{"--new-run", "--script", "/dev/zero"}, 1},
        {{"--load-run", "/dev/zero", "--script", (dir / "play.txt").string()}, 1},
        {{"--new-run", "--deploy", "/dev/zero", "--script", (dir / "play.txt").string()}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[1]);
        EXPECT_EQ(ExitCode(Spawn(c.options)), c.exitCode) << Stderr();
        EXPECT_NE(Stderr().find("/dev/zero: larger than"), std::string::npos) << Stderr();
    }
}

TEST_F(DriverEdgeTest, ASaveBeyondTheFileSizeLimitFailsLikeAFullDiskAndTheRunIsKept) {
    // A run with a long list no rule reads, so that its save is larger than the limit below.
    std::string run = R"({"good3":10,"year":1,"yearTime":100,"nowYearAllTime":120,"nowTaskid":101,"basicEntityInfos":[[{"x":-4.5,"y":-1.0,"ID":10101,"MaxHp":8,"Hp":8,"MaxAttack":1,"Attack":1}]],"bagInfos":[],"getTaskid":[)";
    for (int i = 0; i < 30000; ++i) {
        run += i == 0 ? "101" : ",101";
    }
    run += "]}";
    std::ofstream(dir / "big.json") << run;
    std::ofstream(dir / "play.txt") << "save\n";
    ASSERT_EQ(ExitCode(Spawn({"--load-run", (dir / "big.json").string(), "--script", (dir / "play.txt").string()})), 0)
        << Stderr();
    const std::string stored = Stored("localUser");
    ASSERT_GT(stored.size(), 100000u);
    std::ofstream(dir / "play.txt") << "click LoginView.GameAgainClick\nwait 2\ndrag -4.5 -1.0 2 -2\n";
    const pid_t child = Spawn({"--deploy", XIANXIA_CONTENT_DIR "/../tools/faults/no-login-deploy.json", "--script",
                               (dir / "play.txt").string()},
                              [] {
                                  const rlimit limit{64 * 1024, 64 * 1024};
                                  setrlimit(RLIMIT_FSIZE, &limit);
                              });
    EXPECT_EQ(ExitCode(child), 1) << "not ended by SIGXFSZ";
    EXPECT_NE(Stderr().find("save failed, the run goes on unsaved until the next save"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("the last save failed"), std::string::npos);
    EXPECT_EQ(Stored("localUser"), stored);
}

TEST_F(DriverEdgeTest, StopSignalsEndAScriptInAWindowAfterAFinalSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(dir / "store.db");
        fs::remove(dir / "started.json");
        std::ofstream(dir / "play.txt") << "dump " << (dir / "started.json").string() << "\nwait 86400\n";
        const pid_t child = SpawnWindow({"--new-run", "--script", (dir / "play.txt").string()});
        ASSERT_TRUE(AppearsSoon(dir / "started.json")) << Stderr();
        kill(child, signal);
        EXPECT_EQ(ExitCode(child), 128 + signal);
        EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
    }
}

TEST_F(DriverEdgeTest, AnEmptyXdgDataHomeCountsAsUnset) {
    std::ofstream(dir / "play.txt") << "save\n";
    const std::string home = dir.string();
    const pid_t child = SpawnGame({"--headless", "--content", XIANXIA_CONTENT_DIR, "--new-run", "--script",
                                   (dir / "play.txt").string()},
                                  [home] {
                                      setenv("XDG_DATA_HOME", "", 1);
                                      setenv("HOME", home.c_str(), 1);
                                      chdir(home.c_str());
                                  });
    EXPECT_EQ(ExitCode(child), 0) << Stderr();
    EXPECT_TRUE(fs::exists(dir / ".local/share/xianxia/xianxia/settings.db"));
    EXPECT_TRUE(fs::exists(dir / ".local/share/xianxia/xianxia/xianxia.log")) << "the log lies beside the store";
    EXPECT_FALSE(fs::exists(dir / "settings.db"));
}

TEST_F(DriverEdgeTest, AScreenshotThatCannotBeWrittenIsAScriptError) {
    std::ofstream(dir / "play.txt") << "screenshot /dev/full\n";
    EXPECT_EQ(ExitCode(Spawn({"--new-run", "--script", (dir / "play.txt").string()})), 1);
    EXPECT_NE(Stderr().find("could not save the screenshot /dev/full"), std::string::npos) << Stderr();
}

} // namespace
