#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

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
        _folder = std::filesystem::path(testing::TempDir()) / ("settings_" + std::string(test->name()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path File() const { return _folder / "settings.db"; }

private:
    std::filesystem::path _folder;
};

TEST_F(SettingsStoreFile, KeepsStringsAndIntegersApartAcrossReopening) {
    {
        engine::SettingsStore store(File());
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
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
    engine::SettingsStore store(File());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.OpenError().empty());
}

// The value carries its own checksum and a filling longer than a database page, so that a write torn
// anywhere would show.
std::string CheckedValue(long n) {
    return "n:" + std::to_string(n) + ":" + std::to_string(n * 7919) + ":" +
           std::string(6000, static_cast<char>('a' + n % 26));
}

bool IsCheckedValue(const std::string& value) {
    long n = 0;
    return std::sscanf(value.c_str(), "n:%ld:", &n) == 1 && n > 0 && CheckedValue(n) == value;
}

TEST_F(SettingsStoreFile, AWriterKilledMidWriteLeavesOldOrNewValues) {
    constexpr int keys = 8;
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            engine::SettingsStore store(File());
            for (long n = 1;; ++n) {
                for (int k = 0; k < keys; ++k) {
                    store.SetString("key" + std::to_string(k), CheckedValue(n));
                }
                if (n == 2) {
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        // Kill at a different moment in each round.
        usleep(static_cast<useconds_t>(round * 3000));
        kill(child, SIGKILL);
        ASSERT_TRUE(started) << "the writer could not write";
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::SettingsStore store(File());
        ASSERT_TRUE(store.IsOpen()) << store.OpenError();
        for (int k = 0; k < keys; ++k) {
            const std::string value = store.GetString("key" + std::to_string(k));
            EXPECT_TRUE(IsCheckedValue(value)) << "round " << round << " key " << k << ": \"" << value << "\"";
        }
    }
}

} // namespace
