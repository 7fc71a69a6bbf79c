#include "MemoryContent.h"

#include "data/SaveJson.h"
#include "platform/BackgroundCommits.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

// Start recipes of the fixture (unlock not 1): Compose1 20001 and 20003, then Compose2 3001.
class SavedRun : public testing::Test {
protected:
    void SetUp() override {
        LoadInto(data);
        data.settings = &store;
    }
    // Declared before data and so destroyed after it, which keeps the settings pointer valid for
    // data's whole life.
    engine::SettingsStore store{":memory:"};
    DataManager data;
};

// SetUp leaves both records set, as the new-run test writes to them straight away, so the nulls
// show that loading replaces what was in memory.
TEST_F(SavedRun, NothingStoredGivesNull) {
    data.LoadSavedRun();
    EXPECT_EQ(data.userData, nullptr);
    EXPECT_EQ(data.allPeifang, nullptr);
}

TEST_F(SavedRun, SaveWritesBothRecordsAfterRefreshingPositions) {
    std::vector<std::string> calls;
    const engine::ScopedConnection cards = data.savingRun.Connect([&] { calls.push_back("cards"); });
    // What a refresh writes into the records is in the saved text.
    const engine::ScopedConnection packs = data.savingRun.Connect([&] {
        calls.push_back("packs");
        data.userData->good3 = 33;
    });
    // StartNewRun must not raise savingRun itself: the calls checked below hold one entry for each
    // handler, in the order they were connected.
    data.StartNewRun();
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
    // Two kinds of fault: valid JSON with a wrong type, and text that is not JSON. Both must reach
    // their .bad key unchanged.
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

    // The start recipes are 20001, 20003 and 3001. 20003 is known already, so only the other two
    // are added, behind the earlier entries and in sheet order.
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
    // If both records held one list, a recipe added to the run would also change the known ones.
    EXPECT_NE(run.peifang, data.allPeifang->peifang);
}

TEST_F(SavedRun, NewRunWithoutKnownRecipesStartsTheList) {
    data.allPeifang = nullptr;
    data.StartNewRun();
    ASSERT_NE(data.allPeifang, nullptr);
    EXPECT_EQ(*data.allPeifang->peifang, (std::vector<int>{20001, 20003, 3001}));
}

TEST_F(SavedRun, ContinueWithoutKnownRecipesSharesTheRunsList) {
    store.SetString("localUser", R"({"good3":10,"year":4,"basicEntityInfos":[],"peifang":[20002]})");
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
    store.SetString("localUser", R"({"good3":10,"year":1,"basicEntityInfos":[],"peifang":[20002]})");
    store.SetString("localpeifang", R"({"peifang":[3002]})");
    data.LoadSavedRun();
    data.ContinueRun();
    EXPECT_EQ(*data.allPeifang->peifang, (std::vector<int>{3002}));
    EXPECT_NE(data.allPeifang->peifang, data.userData->peifang);
}

// A new run saving to a store file of its own, with the save-failure notices the player is given.
class SavedRunStore : public testing::Test {
protected:
    SavedRunStore() {
        LoadInto(data);
        data.settings = &*store;
        data.StartNewRun();
    }
    // Both connections are closed before the file is deleted, which is why store is an optional.
    // sqlite3_close accepts null, which _other still is in a test that does not call OnTheFile.
    ~SavedRunStore() override {
        sqlite3_close(_other);
        store.reset();
        std::filesystem::remove(file);
    }
    /// Runs SQL on a second connection to the file, as another writer or a failing disk acts on it.
    void OnTheFile(const char* sql) {
        // Opened at the first use and kept for later calls. A failed ASSERT returns from this
        // helper only; the test itself goes on.
        if (_other == nullptr) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &_other), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(_other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    // Members are initialised in this order: the path must exist before the store opens it, and
    // notices before the connection whose handler fills it.
    const std::filesystem::path file = FreshFile();
    std::optional<engine::SettingsStore> store{std::in_place, file};
    DataManager data;
    std::vector<std::string> notices;
    const engine::ScopedConnection told =
        data.saveFailed.Connect([this](const std::string& notice) { notices.push_back(notice); });

private:
    static std::filesystem::path FreshFile() {
        // The process ID and test name keep tests running at the same time apart. A leftover file
        // of the same name is removed; remove does nothing if there is none.
        const auto file = std::filesystem::temp_directory_path() /
                          ("xianxia-save-" + std::to_string(getpid()) + "-" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(file);
        return file;
    }
    sqlite3* _other = nullptr;
};

TEST_F(SavedRunStore, AFailedSaveIsReportedOnceAndLeavesThePreviousSaveWhole) {
    ASSERT_TRUE(data.SaveUserData().Ok());
    const std::string savedRun = store->GetString("localUser");
    const std::string savedRecipes = store->GetString("localpeifang");

    // The recipe record fails after the run text was written, as a disk that fills up midway does.
    OnTheFile("CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = 'localpeifang' "
              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    data.userData->good3 = 99;
    engine::Log::TakeRecent();
    const engine::Result<engine::StoreCommit> failed = data.SaveUserData();
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error().Message(), "database or disk is full");
    EXPECT_EQ(
        engine::Log::TakeRecent(),
        std::vector<std::string>{"save failed, the run goes on unsaved until the next save: database or disk is full"});
    EXPECT_EQ(store->GetString("localUser"), savedRun) << "the run and the recipes stay in step";
    EXPECT_EQ(store->GetString("localpeifang"), savedRecipes);
    EXPECT_FALSE(data.SaveUserData().Ok());
    EXPECT_EQ(notices.size(), 1u) << "the player is told once, not at every save";

    OnTheFile("DROP TRIGGER full");
    EXPECT_TRUE(data.SaveUserData().Ok()) << "play went on, so the next save can succeed";
    EXPECT_NE(store->GetString("localUser").find("\"good3\":99"), std::string::npos);
    OnTheFile("CREATE TRIGGER full BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    EXPECT_FALSE(data.SaveUserData().Ok());
    EXPECT_EQ(notices.size(), 2u) << "a new failure after a good save is told again";
}

// overTaskid keeps the order of completion, 104 before 101, and repeating 104 neither adds it
// again nor raises taskCompleted.
TEST_F(SavedRun, ATaskIsCompletedOnce) {
    std::vector<int> told;
    const engine::ScopedConnection completed = data.taskCompleted.Connect([&](int task) { told.push_back(task); });
    data.StartNewRun();
    data.AddOverTask(104);
    data.AddOverTask(101);
    data.AddOverTask(104);
    EXPECT_EQ(data.userData->overTaskid, (std::vector<int>{104, 101}));
    EXPECT_EQ(told, (std::vector<int>{104, 101}));
}

} // namespace

namespace {

TEST_F(SavedRunStore, SavesOnTheWriterThreadLandNewestLastAndTellFailuresOnTheMainThread) {
    {
        engine::BackgroundCommits writer(file);
        data.backgroundSaves = &writer;
        for (int stones = 1; stones <= 50; ++stones) {
            data.userData->good3 = stones;
            const engine::Result<engine::StoreCommit> handed = data.SaveUserData();
            EXPECT_TRUE(handed && handed->pending);
        }
        // The main thread's own use of the store waits for the saves handed over.
        EXPECT_NE(data.GetJson<User>(DataManager::kUserKey), nullptr);
        EXPECT_EQ(data.GetJson<User>(DataManager::kUserKey)->good3, 50) << "the newest save is the one on disk";

        OnTheFile("CREATE TRIGGER full BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
        data.userData->good3 = 77;
        engine::Log::TakeRecent();
        EXPECT_TRUE(data.SaveUserData()->pending);
        data.FlushSaves();
        EXPECT_EQ(notices.size(), 1u) << "the failure reaches the player from the main thread";
        EXPECT_EQ(engine::Log::TakeRecent(),
                  std::vector<std::string>{"save failed, the run goes on unsaved until the next save: disk I/O error"});
        OnTheFile("DROP TRIGGER full");
        data.userData->good3 = 78;
        data.SaveUserData();
        data.backgroundSaves = nullptr;
    } // the writer ends only once the last save is on disk
    EXPECT_NE(engine::SettingsStore(file).GetString("localUser").find("\"good3\":78"), std::string::npos);
}

} // namespace

namespace {

// Where a year end had got to is kept beside the run and read back only with that very run.
TEST_F(SavedRun, TheYearEndBesideTheRunIsReadBackOnlyBesideThatRun) {
    const auto card = [](int id) { return std::make_shared<BasicEntityInfo>(BasicEntityInfo{.ID = id}); };
    const auto makeRun = [&] {
        data.StartNewRun();
        User& run = *data.userData;
        run.yearTime = 0;
        run.AddGroup(std::make_shared<InfoGroup>(InfoGroup{card(201)}));
        run.AddGroup(std::make_shared<InfoGroup>(InfoGroup{card(203), card(201)}));
        YearEndProgress progress;
        progress.year = run.year;
        progress.stage = YearEndProgress::Stage::feeding;
        progress.toFeed = {(*run.basicEntityInfos[1])[1], (*run.basicEntityInfos[0])[0]};
        progress.dead = {
            {.card =
                 {.x = 2, .y = 1, .z = 0, .ID = 203, .MaxHp = 9, .Hp = 9, .MaxAttack = 3, .Attack = 3, .overTime = 0},
             .starved = true}};
        data.yearEnd = progress;
        ASSERT_TRUE(data.SaveUserData().Ok());
    };
    const auto edit = [&](std::string_view from, std::string_view to) {
        std::string text = store.GetString("localUser.yearEnd");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << text;
        store.SetString("localUser.yearEnd", text.replace(at, from.size(), to));
    };
    const auto continued = [&] {
        data.LoadSavedRun();
        EXPECT_NE(data.userData, nullptr);
        data.ContinueRun();
        return data.TakeYearEndToResume();
    };

    makeRun();
    std::optional<YearEndProgress> read = continued();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->stage, YearEndProgress::Stage::feeding);
    const auto& groups = data.userData->basicEntityInfos;
    EXPECT_EQ(read->toFeed, (std::vector{(*groups[1])[1], (*groups[0])[0]})) << "the very records of the continued run";
    ASSERT_EQ(read->dead.size(), 1u);
    EXPECT_EQ(read->dead[0].card.MaxHp, 9);
    EXPECT_TRUE(read->dead[0].starved);
    EXPECT_FALSE(data.TakeYearEndToResume().has_value()) << "it is taken once";

    const struct {
        const char* name;
        std::function<void()> change;
    } refusals[] = {
        {"another run stored in its place",
         [&] { store.SetString("localUser", R"({"good3":10,"year":1,"yearTime":0,"basicEntityInfos":[]})"); }},
        {"a card that is not there", [&] { edit("[[1,1]", "[[7,0]"); }},
        {"not JSON", [&] { store.SetString("localUser.yearEnd", "{\"run\":"); }},
        {"a place below zero", [&] { edit("[[1,1]", "[[-1,1]"); }},
        {"a stage the game does not have", [&] { edit("\"feeding\"", "\"eating\""); }},
        {"a place where a dead human lay that no float holds", [&] { edit("\"x\":2.0", "\"x\":1e300"); }},
        {"a dead human's health in words", [&] { edit("\"MaxHp\":9", "\"MaxHp\":\"neun\""); }},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        makeRun();
        r.change();
        engine::Log::TakeRecent();
        EXPECT_FALSE(continued().has_value());
        const auto log = engine::Log::TakeRecent();
        EXPECT_TRUE(std::ranges::any_of(
            log, [](const std::string& line) { return line.starts_with("saved text \"localUser.yearEnd\""); }));
    }

    // Outside a year end the save takes it away.
    makeRun();
    data.yearEnd.reset();
    ASSERT_TRUE(data.SaveUserData().Ok());
    EXPECT_FALSE(store.HasKey("localUser.yearEnd"));
}

} // namespace
