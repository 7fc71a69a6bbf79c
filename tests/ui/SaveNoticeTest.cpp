#include "HudFixture.h"

#include <sqlite3.h>

namespace {

// The store starts refusing every write, as a full or read-only one does.
TEST_F(HudTest, AFailedSaveIsShownToThePlayerOnceAsAToast) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("xianxia-board-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            other,
            "CREATE TRIGGER full BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);

    EXPECT_FALSE(Data().SaveUserData().Ok());
    EXPECT_TRUE(Toast().IsShown());
    EXPECT_EQ(Toast().tipText->text, DataManager::kSaveFailedNotice);
    Seconds(1);
    ASSERT_FALSE(Toast().IsShown());

    EXPECT_FALSE(Data().SaveUserData().Ok());
    EXPECT_FALSE(Toast().IsShown()) << "told once, not at every save";
    Seconds(1);
}

} // namespace
