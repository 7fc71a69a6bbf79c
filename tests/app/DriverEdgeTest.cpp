// The headless driver as an outside tool meets it: stopped by a signal, handed a folder, broken stores.

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_game::GameProcess;
using testing_game::GameStart;

class DriverEdgeTest : public testing_game::GameProcessTest {
protected:
    /// Starts the game headless on the shipped content and this test's store.
    /// `inChild` runs in the new process before the game starts (limits, environment).
    GameProcess Spawn(std::vector<std::string> options, const std::function<void()>& inChild = {}) {
        options.insert(options.begin(), {"--headless", "--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store",
                                         (dir / "store.db").string()});
        return Start(options, GameStart::Preparing(inChild));
    }

    /// Starts the game in a window of SDL's dummy video driver, as a player's desktop would run it.
    GameProcess SpawnWindow(std::vector<std::string> options) {
        options.insert(options.begin(),
                       {"--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store", (dir / "store.db").string()});
        return Start(options, GameStart::Preparing([] {
                         setenv("SDL_VIDEODRIVER", "dummy", 1);
                         setenv("SDL_AUDIODRIVER", "dummy", 1);
                     }));
    }

    /// Starts a new run playing its standard input (`--script -`), sends `lines` and a dump, and waits
    /// until the dump is written. Nothing when the game did not get that far. Its standard output
    /// goes away, or into a pipe nobody reads any more.
    std::optional<GameProcess> StartInteractive(const std::string& lines,
                                                GameStart::Output output = GameStart::Output::Discarded) {
        GameProcess game = Start({"--headless", "--seed", "5", "--content", XIANXIA_CONTENT_DIR, "--store",
                                  (dir / "store.db").string(), "--new-run", "--script", "-"},
                                 GameStart::WithOutput(output));
        if (!game.Send(lines + "dump " + (dir / "started.json").string() + "\n") ||
            !AppearsSoon(dir / "started.json")) {
            return std::nullopt;
        }
        return game;
    }

    /// Waits until the file exists (the game has played that far), at most half a minute.
    static bool AppearsSoon(const fs::path& file) {
        for (int tries = 0; tries < 600 && !fs::exists(file); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fs::exists(file);
    }

    /// Plays `script` on a new run.
    GameProcess SpawnScript(const std::string& script) {
        std::ofstream(dir / "play.txt") << script;
        return Spawn({"--new-run", "--script", (dir / "play.txt").string()});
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
};

TEST_F(DriverEdgeTest, SigtermAndSigintEndAScriptAfterAFinalSave) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(dir / "store.db");
        fs::remove(dir / "started.json");
        // A new run stores nothing until its first save, so a stored run shows the final save.
        GameProcess child = SpawnScript("dump " + (dir / "started.json").string() + "\nwait 86400\n");
        ASSERT_TRUE(AppearsSoon(dir / "started.json")) << Stderr();
        EXPECT_EQ(Stored("localUser"), "");
        child.Signal(signal);
        EXPECT_EQ(child.ExitCode(), 128 + signal);
        EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
        EXPECT_NE(Stderr().find("stopped by signal " + std::to_string(signal) + ": the run is saved"),
                  std::string::npos);
    }
}

TEST_F(DriverEdgeTest, TheEndOfTheInputEndsAnInteractiveRunAfterAFinalSave) {
    std::optional<GameProcess> game = StartInteractive("wait 1\n");
    ASSERT_TRUE(game) << Stderr();
    EXPECT_EQ(Stored("localUser"), "") << "a new run stores nothing until its first save";
    game->CloseInput();
    EXPECT_EQ(game->ExitCode(), 0) << Stderr();
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "saved as on quitting";
}

TEST_F(DriverEdgeTest, AStopSignalEndsAnInteractiveRunWaitingForItsNextLineAfterAFinalSave) {
    std::optional<GameProcess> game = StartInteractive("");
    ASSERT_TRUE(game) << Stderr();
    game->Signal(SIGTERM);
    // The input stays open: only the signal can end the game. A game that missed it is killed as the
    // test ends, so the test fails instead of waiting for ever.
    const std::optional<int> exitCode = game->ExitCodeSoon();
    ASSERT_TRUE(exitCode) << "the game waited for its next line after SIGTERM";
    EXPECT_EQ(*exitCode, 128 + SIGTERM);
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
    EXPECT_NE(Stderr().find("stopped by signal 15: the run is saved"), std::string::npos) << Stderr();
}

TEST_F(DriverEdgeTest, ADumpToAProgramThatStoppedReadingFailsWithItsLineInsteadOfKillingTheGame) {
    std::optional<GameProcess> game = StartInteractive("", GameStart::Output::Unread);
    ASSERT_TRUE(game) << Stderr();
    ASSERT_TRUE(game->Send("dump -\n"));
    EXPECT_EQ(game->ExitCode(), 1) << "not ended by SIGPIPE";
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
    GameProcess child = Spawn(
        {"--load-run", XIANXIA_CONTENT_DIR "/examples/example-run.json", "--script", (dir / "play.txt").string()});
    EXPECT_EQ(child.ExitCode(), 1);
    EXPECT_NE(Stderr().find("save failed, the run goes on unsaved until the next save: database or disk is full"),
              std::string::npos)
        << Stderr();
    EXPECT_NE(Stderr().find("the last save failed"), std::string::npos);
}

TEST_F(DriverEdgeTest, AStoredRunThatIsNoUtf8IsKeptAsideAndStillDumps) {
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES ('localUser', CAST(X'7B22676F6F643322FFFE7D' AS TEXT));",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::ofstream(dir / "play.txt") << "dump " << (dir / "dump.json").string() << "\n";
    EXPECT_EQ(Spawn({"--script", (dir / "play.txt").string()}).ExitCode(), 0) << Stderr();
    std::ifstream in(dir / "dump.json");
    const std::string dump{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(dump.find("\"localUser\":\"{\\\"good3\\\"\uFFFD\uFFFD}\""), std::string::npos)
        << "each bad byte shows as U+FFFD";
    EXPECT_EQ(Stored("localUser.bad"), "{\"good3\"\xff\xfe}");
}

TEST_F(DriverEdgeTest, AScriptThatIsAFolderIsRefused) {
    fs::create_directories(dir / "scripts");
    GameProcess child = Spawn({"--new-run", "--script", (dir / "scripts").string()});
    EXPECT_EQ(child.ExitCode(), 1);
    EXPECT_NE(Stderr().find((dir / "scripts").string() + ": cannot be read (the script)"), std::string::npos)
        << Stderr();
}

TEST_F(DriverEdgeTest, ASecondCopyOnTheSameStoreSaysSoAndLeavesTheStoreAlone) {
    std::optional<GameProcess> first = StartInteractive("");
    ASSERT_TRUE(first) << Stderr();
    const std::string started = Stored("localUser");
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "in a window" : "headless");
        std::ofstream(dir / "play.txt") << "save\n";
        const std::vector<std::string> options{"--new-run", "--script", (dir / "play.txt").string()};
        GameProcess second = window ? SpawnWindow(options) : Spawn(options);
        EXPECT_EQ(second.ExitCode(), 1);
        EXPECT_NE(Stderr().find("游戏已经在运行"), std::string::npos) << Stderr();
        EXPECT_EQ(Stored("localUser"), started) << "the second copy wrote nothing";
    }
    EXPECT_EQ(first->ExitCode(), 0);
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "the first copy saves as it leaves";
}

TEST_F(DriverEdgeTest, AnotherProgramsDatabaseIsRefusedAndKeptAsItWas) {
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "store.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE accounts (name TEXT, secret TEXT); INSERT INTO accounts VALUES ('a', 'b');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const auto before = fs::file_size(dir / "store.db");
    std::ofstream(dir / "play.txt") << "save\n";
    EXPECT_EQ(Spawn({"--new-run", "--script", (dir / "play.txt").string()}).ExitCode(), 1);
    EXPECT_NE(Stderr().find("not this game's settings file, left as it is"), std::string::npos) << Stderr();
    EXPECT_EQ(fs::file_size(dir / "store.db"), before);
    EXPECT_EQ(Stored("localUser"), "");
}

// SQLite applies a write-ahead log it finds beside a database, whichever database wrote it.
TEST_F(DriverEdgeTest, AStoreWithAnotherDatabasesLogBesideItIsRefusedAndTheLogKept) {
    std::ofstream(dir / "play.txt") << "save\n";
    ASSERT_EQ(Spawn({"--new-run", "--script", (dir / "play.txt").string()}).ExitCode(), 0) << Stderr();
    const std::string saved = Stored("localUser");
    sqlite3* other = nullptr;
    sqlite3_open((dir / "other.db").c_str(), &other);
    sqlite3_exec(other,
                 "PRAGMA journal_mode=WAL; CREATE TABLE accounts (name TEXT); INSERT INTO accounts VALUES ('a');",
                 nullptr, nullptr, nullptr);
    fs::copy_file(dir / "other.db-wal", dir / "store.db-wal", fs::copy_options::overwrite_existing);
    sqlite3_close(other);
    const auto log = fs::file_size(dir / "store.db-wal");
    EXPECT_EQ(Spawn({"--new-run", "--script", (dir / "play.txt").string()}).ExitCode(), 1);
    EXPECT_NE(Stderr().find("not this game's settings file"), std::string::npos) << Stderr();
    EXPECT_EQ(fs::file_size(dir / "store.db-wal"), log) << "the foreign log is kept";
    fs::remove(dir / "store.db-wal");
    fs::remove(dir / "store.db-shm");
    EXPECT_EQ(Stored("localUser"), saved) << "the game's own file is as it was";
}

TEST_F(DriverEdgeTest, AStoreDeletedDuringPlayIsMadeAgainAtTheNextSaveAndThePlayerTold) {
    std::optional<GameProcess> game = StartInteractive("");
    ASSERT_TRUE(game) << Stderr();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(dir / ("store.db" + std::string(suffix)));
    }
    ASSERT_TRUE(game->Send("save\ndump " + (dir / "saved.json").string() + "\n"));
    ASSERT_TRUE(AppearsSoon(dir / "saved.json")) << Stderr();
    EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos) << "written to a new store at the path";
    std::ifstream in(dir / "saved.json");
    const std::string dump{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(dump.find("存档文件已丢失，进度已重新保存"), std::string::npos) << "the toast tells the player";
    EXPECT_EQ(game->ExitCode(), 0) << Stderr();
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
        EXPECT_EQ(Spawn(c.options).ExitCode(), c.exitCode) << Stderr();
        EXPECT_NE(Stderr().find("/dev/zero: larger than"), std::string::npos) << Stderr();
    }
}

TEST_F(DriverEdgeTest, ASaveBeyondTheFileSizeLimitFailsLikeAFullDiskAndTheRunIsKept) {
    // A run with a long list no rule reads, so that its save is larger than the limit below.
    std::string run =
        R"({"good3":10,"year":1,"yearTime":100,"nowYearAllTime":120,"nowTaskid":101,"basicEntityInfos":[[{"x":-4.5,"y":-1.0,"ID":10101,"MaxHp":8,"Hp":8,"MaxAttack":1,"Attack":1}]],"bagInfos":[],"getTaskid":[)";
    for (int i = 0; i < 30000; ++i) {
        run += i == 0 ? "101" : ",101";
    }
    run += "]}";
    std::ofstream(dir / "big.json") << run;
    std::ofstream(dir / "play.txt") << "save\n";
    ASSERT_EQ(Spawn({"--load-run", (dir / "big.json").string(), "--script", (dir / "play.txt").string()}).ExitCode(), 0)
        << Stderr();
    const std::string stored = Stored("localUser");
    ASSERT_GT(stored.size(), 100000u);
    std::ofstream(dir / "play.txt") << "click LoginView.GameAgainClick\nwait 2\ndrag -4.5 -1.0 2 -2\n";
    GameProcess child = Spawn({"--deploy", XIANXIA_CONTENT_DIR "/../tools/faults/no-login-deploy.json", "--script",
                               (dir / "play.txt").string()},
                              [] {
                                  const rlimit limit{64 * 1024, 64 * 1024};
                                  setrlimit(RLIMIT_FSIZE, &limit);
                              });
    EXPECT_EQ(child.ExitCode(), 1) << "not ended by SIGXFSZ";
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
        GameProcess child = SpawnWindow({"--new-run", "--script", (dir / "play.txt").string()});
        ASSERT_TRUE(AppearsSoon(dir / "started.json")) << Stderr();
        child.Signal(signal);
        EXPECT_EQ(child.ExitCode(), 128 + signal);
        EXPECT_NE(Stored("localUser").find("\"good3\":10"), std::string::npos);
    }
}

TEST_F(DriverEdgeTest, AnEmptyXdgDataHomeCountsAsUnset) {
    std::ofstream(dir / "play.txt") << "save\n";
    const std::string home = dir.string();
    const int exitCode =
        Run({"--headless", "--content", XIANXIA_CONTENT_DIR, "--new-run", "--script", (dir / "play.txt").string()},
            GameStart::Preparing([home] {
                setenv("XDG_DATA_HOME", "", 1);
                setenv("HOME", home.c_str(), 1);
            }));
    EXPECT_EQ(exitCode, 0) << Stderr();
    EXPECT_TRUE(fs::exists(dir / ".local/share/xianxia/xianxia/settings.db"));
    EXPECT_TRUE(fs::exists(dir / ".local/share/xianxia/xianxia/xianxia.log")) << "the log lies beside the store";
    EXPECT_FALSE(fs::exists(dir / "settings.db"));
}

TEST_F(DriverEdgeTest, AScreenshotThatCannotBeWrittenIsAScriptError) {
    std::ofstream(dir / "play.txt") << "screenshot /dev/full\n";
    EXPECT_EQ(Spawn({"--new-run", "--script", (dir / "play.txt").string()}).ExitCode(), 1);
    EXPECT_NE(Stderr().find("could not save the screenshot /dev/full"), std::string::npos) << Stderr();
}

} // namespace
