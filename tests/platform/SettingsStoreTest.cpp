#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SettingsStoreFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two checkouts testing at once out of each other's folders.
        _folder =
            std::filesystem::path(testing::TempDir()) / ("settings_" + std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path File() const { return _folder / "settings.db"; }

private:
    std::filesystem::path _folder;
};

// The first store lives in an inner block, so its connection is closed before the second one
// opens; what the second reads has come from the file.
TEST_F(SettingsStoreFile, KeepsStringsAndIntegersApartAcrossReopening) {
    {
        engine::SettingsStore store(File());
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
        // Pasted into an SQL statement, the single quote would end the literal and the rest would
        // run as a command. Reading the same text back shows that it was stored as plain data.
        EXPECT_TRUE(store.SetString("localUser", R"({"good3":10,"name":"修士'; DROP TABLE settings;--"})"));
        EXPECT_TRUE(store.SetString("digits", "123"));
        EXPECT_TRUE(store.SetInt("music", 1));
        EXPECT_TRUE(store.SetInt("effect", -7));
        EXPECT_TRUE(store.SetString("gone", "soon"));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(store.SetString("empty", ""));
    }
    engine::SettingsStore store(File());
    ASSERT_TRUE(store.IsOpen()) << store.OpenError();
    EXPECT_EQ(store.GetString("localUser"), R"({"good3":10,"name":"修士'; DROP TABLE settings;--"})");
    EXPECT_EQ(store.GetString("digits"), "123") << "a string of digits stays a string";
    // No conversion happens between kinds: "123" was stored as a string, so the integer read
    // yields its fallback 5, not 123.
    EXPECT_EQ(store.GetInt("digits", 5), 5);
    EXPECT_EQ(store.GetInt("music"), 1);
    EXPECT_EQ(store.GetInt("effect"), -7);
    EXPECT_EQ(store.GetString("music", "none"), "none");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("xieyi", 1), 1);
}

TEST_F(SettingsStoreFile, ReportsAFileItCannotOpenAndStaysUsable) {
    // SQLite creates a missing file but not missing folders, so this open must fail. Later writes
    // then return false and reads give their fallback.
    engine::SettingsStore store(File().parent_path() / "no" / "such" / "folder" / "settings.db");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.OpenError().empty());
    EXPECT_FALSE(store.SetInt("music", 1));
    EXPECT_FALSE(store.HasKey("music"));
    EXPECT_EQ(store.GetInt("music", 3), 3);
}

TEST_F(SettingsStoreFile, ReportsAFileThatIsNoDatabase) {
    {
        std::FILE* file = std::fopen(File().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("this is not an SQLite database, just some text that is long enough to fill a header....", file);
        std::fclose(file);
    }
    // sqlite3_open does not read the file's header, so it succeeds even on this text. IsOpen() can
    // be false here only if the store has also read from the database while opening.
    engine::SettingsStore store(File());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.OpenError().empty());
}

/// A second connection to the same file, as another process (or a failing disk) would touch it.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~OtherConnection() { sqlite3_close(_db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    }

private:
    sqlite3* _db = nullptr;
};

TEST_F(SettingsStoreFile, AReadTellsAbsentPresentAndFailedApart) {
    engine::SettingsStore store(File());
    const std::string notUtf8("{\"good3\":\xff\xfe\0tail}", 16);
    ASSERT_TRUE(store.SetString("localUser", notUtf8));
    ASSERT_TRUE(store.SetInt("music", 1));

    EXPECT_TRUE(store.IsAbsent("nothing"));
    EXPECT_FALSE(store.Read("nothing")->Present());
    const engine::Result<engine::StoredValue> text = store.Read("localUser");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->Present());
    EXPECT_EQ(text->text, notUtf8) << "every byte comes back, also those that are not UTF-8 and a NUL";
    const engine::Result<engine::StoredValue> number = store.Read("music");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->integer, 1);
    EXPECT_FALSE(number->text.has_value());

    OtherConnection other(File());
    other.Exec("ALTER TABLE settings RENAME TO hidden");
    const engine::Result<engine::StoredValue> failed = store.Read("localUser");
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.Error().Message().find("no such table"), std::string::npos) << failed.Error().Message();
    EXPECT_FALSE(store.IsAbsent("localUser")) << "a failed read is not an absent key";
    EXPECT_EQ(store.GetString("localUser", "default"), "default");

    engine::SettingsStore closed(File().parent_path() / "missing" / "settings.db");
    EXPECT_FALSE(closed.Read("localUser"));
}

TEST_F(SettingsStoreFile, ACommitWritesAllOrNothing) {
    engine::SettingsStore store(File());
    ASSERT_TRUE(store.SetString("localUser", "old run"));
    ASSERT_TRUE(store.SetString("localpeifang", "old recipes"));
    ASSERT_TRUE(store.SetInt("count", 7));

    const engine::Result<engine::StoreCommit> both = store.Commit(engine::SettingsWrite()
                                                                      .Copy("localUser", "localUser.backup")
                                                                      .Copy("count", "count.backup")
                                                                      .Copy("absent", "absent.backup")
                                                                      .SetString("localUser", "new run")
                                                                      .SetString("localpeifang", "new recipes"));
    EXPECT_TRUE(both) << both.Error().Message();
    EXPECT_EQ(store.GetString("localUser.backup"), "old run");
    EXPECT_EQ(store.GetInt("count.backup"), 7) << "a copy keeps the value's kind";
    EXPECT_FALSE(store.HasKey("absent.backup"));

    // The second write fails the way a full disk does; the first must not stay behind.
    OtherConnection other(File());
    other.Exec("CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = 'localpeifang' "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    const engine::Result<engine::StoreCommit> failed = store.Commit(
        engine::SettingsWrite().SetString("localUser", "newer run").SetString("localpeifang", "newer recipes"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error().Message(), "database or disk is full");
    EXPECT_EQ(store.GetString("localUser"), "new run");
    EXPECT_EQ(store.GetString("localpeifang"), "new recipes");
    EXPECT_FALSE(store.SetString("localpeifang", "x"));

    other.Exec("DROP TRIGGER full");
    EXPECT_TRUE(store.SetString("localpeifang", "x")) << "the store is usable again after a failed commit";
}

// The value carries its own checksum and a filling longer than a database page, so that a write torn
// anywhere would show.
std::string CheckedValue(long n) {
    // For n = 27 this is "n:27:213813:" followed by 6000 times 'b', since 27 % 26 is 1.
    return "n:" + std::to_string(n) + ":" + std::to_string(n * 7919) + ":" +
           std::string(6000, static_cast<char>('a' + n % 26));
}

bool IsCheckedValue(const std::string& value) {
    long n = 0;
    // Rebuilds the whole value from the parsed number and compares, so a cut, mixed or empty value
    // fails. The writer counts from 1, hence n > 0.
    return std::sscanf(value.c_str(), "n:%ld:", &n) == 1 && n > 0 && CheckedValue(n) == value;
}

// Each round forks a writer that rewrites eight keys without end, kills it and inspects the file.
// The rounds share one file, so later writers start from what a killed one left.
TEST_F(SettingsStoreFile, AWriterKilledMidWriteLeavesOldOrNewValues) {
    constexpr int keys = 8;
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            engine::SettingsStore store(File());
            for (long n = 1;; ++n) {
                for (int k = 0; k < keys; ++k) {
                    store.SetString("key" + std::to_string(k), CheckedValue(n));
                }
                // Reports after the second pass, when every key has a value and has been
                // overwritten once.
                if (n == 2) {
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        // Without this the parent itself would hold the pipe open, and read() would block forever
        // if the child died before writing its byte.
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        // Kill at a different moment in each round.
        usleep(static_cast<useconds_t>(round * 3000));
        // Comes before the assertion, so a failed check does not leave the endless writer running.
        kill(child, SIGKILL);
        ASSERT_TRUE(started) << "the writer could not write";
        int status = 0;
        // Once the child is reaped its file locks are gone, so the store below is not blocked by
        // them. WIFSIGNALED then shows that the writer was still running when killed.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::SettingsStore store(File());
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
        for (int k = 0; k < keys; ++k) {
            // Each SetString stands alone, so the keys may come from different passes; they are
            // checked one by one and not against each other.
            const std::string value = store.GetString("key" + std::to_string(k));
            EXPECT_TRUE(IsCheckedValue(value)) << "round " << round << " key " << k << ": \"" << value << "\"";
        }
    }
}

} // namespace
