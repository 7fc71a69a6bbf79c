#include "MemoryContent.h"

#include "data/SaveJson.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Start recipes of the fixture (unlock not 1): Compose1 20001 and 20003, then Compose2 3001.
class SavedRun : public testing::Test {
protected:
    void SetUp() override {
        LoadInto(data);
        data.settings = &store;
    }
    engine::SettingsStore store{":memory:"};
    DataManager data;
};

TEST_F(SavedRun, NothingStoredGivesNull) {
    data.LoadSavedRun();
    EXPECT_EQ(data.userData, nullptr);
    EXPECT_EQ(data.allPeifang, nullptr);
}

TEST_F(SavedRun, SaveWritesBothRecordsAfterRefreshingPositions) {
    std::vector<std::string> calls;
    data.refreshCardRecords = [&] { calls.push_back("cards"); };
    data.refreshPackRecords = [&] { calls.push_back("packs"); };
    data.StartNewRun();
    data.userData->good3 = 33;
    data.SaveUserData();
    EXPECT_EQ(calls, (std::vector<std::string>{"cards", "packs"}));
    EXPECT_EQ(store.GetString("localUser"), ToSaveText(*data.userData));
    EXPECT_EQ(store.GetString("localpeifang"), R"({"peifang":[20001,20003,3001]})");

    data.LoadSavedRun();
    ASSERT_NE(data.userData, nullptr);
    EXPECT_EQ(data.userData->good3, 33);
}

TEST_F(SavedRun, AnUnreadableTextIsKeptAsideAndTheRunStartsAfresh) {
    const std::string broken = R"({"good1":0,"year":"drei"})";
    store.SetString("localUser", broken);
    store.SetString("localpeifang", "{not json");
    engine::Log::TakeRecent();

    data.LoadSavedRun();

    EXPECT_EQ(data.userData, nullptr);
    EXPECT_EQ(data.allPeifang, nullptr);
    EXPECT_EQ(store.GetString("localUser.bad"), broken);
    EXPECT_EQ(store.GetString("localpeifang.bad"), "{not json");
    const std::vector<std::string> lines = engine::Log::TakeRecent();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "saved text \"localUser\" cannot be read (year: expected a 32-bit integer, found string); "
                        "kept under \"localUser.bad\", starting without it");
}

TEST_F(SavedRun, NewRunKeepsEarlierRecipesAndAddsStartRecipesOnce) {
    *data.allPeifang->peifang = {20003, 777};
    data.userData->year = 9;
    data.StartNewRun();

    EXPECT_EQ(*data.allPeifang->peifang, (std::vector<int>{20003, 777, 20001, 3001}));
    const User& run = *data.userData;
    EXPECT_EQ(run.year, 1);
    EXPECT_EQ(run.yearTime, 60);
    EXPECT_EQ(run.nowYearAllTime, 60);
    EXPECT_EQ(run.good3, 10);
    EXPECT_EQ(run.nowTaskid, 101);
    EXPECT_TRUE(run.isfirst);
    EXPECT_TRUE(run.basicEntityInfos.empty());
    EXPECT_TRUE(run.peifang->empty());
    EXPECT_NE(run.peifang, data.allPeifang->peifang);
}

TEST_F(SavedRun, NewRunWithoutKnownRecipesStartsTheList) {
    data.allPeifang = nullptr;
    data.StartNewRun();
    ASSERT_NE(data.allPeifang, nullptr);
    EXPECT_EQ(*data.allPeifang->peifang, (std::vector<int>{20001, 20003, 3001}));
}

TEST_F(SavedRun, ContinueWithoutKnownRecipesSharesTheRunsList) {
    store.SetString("localUser", R"({"year":4,"peifang":[20002]})");
    data.LoadSavedRun();
    ASSERT_EQ(data.allPeifang, nullptr);

    data.ContinueRun();

    ASSERT_NE(data.allPeifang, nullptr);
    EXPECT_EQ(data.allPeifang->peifang, data.userData->peifang) << "one list object, not a copy";
    EXPECT_EQ(*data.userData->peifang, (std::vector<int>{20002, 20001, 20003, 3001}));
    data.userData->peifang->push_back(3002);
    data.SaveUserData();
    EXPECT_NE(store.GetString("localUser").find(R"("peifang":[20002,20001,20003,3001,3002])"), std::string::npos);
    EXPECT_EQ(store.GetString("localpeifang"), R"({"peifang":[20002,20001,20003,3001,3002]})");
}

TEST_F(SavedRun, ContinueKeepsAStoredRecipeList) {
    store.SetString("localUser", R"({"peifang":[20002]})");
    store.SetString("localpeifang", R"({"peifang":[3002]})");
    data.LoadSavedRun();
    data.ContinueRun();
    EXPECT_EQ(*data.allPeifang->peifang, (std::vector<int>{3002}));
    EXPECT_NE(data.allPeifang->peifang, data.userData->peifang);
}

TEST_F(SavedRun, ATaskIsCompletedOnce) {
    int refreshes = 0;
    data.refreshTaskInfo = [&] { ++refreshes; };
    data.StartNewRun();
    data.AddOverTask(104);
    data.AddOverTask(101);
    data.AddOverTask(104);
    EXPECT_EQ(data.userData->overTaskid, (std::vector<int>{104, 101}));
    EXPECT_EQ(refreshes, 2);
}

} // namespace
