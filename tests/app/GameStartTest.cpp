// Starting the game on stored runs that are broken in the ways a content update, a hand edit or a
// damaged file break them: the game always starts, and the original is never lost.

#include "app/GameStart.h"
#include "board/BoardInvariants.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/Label.h"
#include "ui/CommonTip.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Card(int id) {
    return R"({"x":0.5,"y":0.5,"z":0.0,"ID":)" + std::to_string(id) + "}";
}

/// A run of `groups` lone cards of Item 201, the wood.
std::string LoneWood(std::size_t groups) {
    std::string text = R"({"good3":4,"year":1,"basicEntityInfos":[)";
    for (std::size_t i = 0; i < groups; ++i) {
        text += (i == 0 ? "[" : ",[") + Card(201) + "]";
    }
    return text + "]}";
}

// Cuts out the first occurrence of part and returns the text unchanged when there is none. The
// tests use it to take a file name or path out of a message before looking for Latin letters in
// the rest.
std::string Without(std::string text, const std::string& part) {
    if (const std::size_t at = text.find(part); at != std::string::npos) {
        text.erase(at, part.size());
    }
    return text;
}

// Looks for ASCII letters alone. The bytes of a Chinese character in UTF-8 all lie above 0x7F, so
// they cannot match, and digits and punctuation pass too.
bool HasLatinLetters(const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

/// The shipped content with one table's text changed.
class EditedContent final : public engine::ResourceProvider {
public:
    EditedContent(std::string path, std::string from, std::string to) : _path(std::move(path)) {
        _text = _base.Read(_path).value_or("");
        const std::size_t at = _text.find(from);
        EXPECT_NE(at, std::string::npos) << _path << " has no " << from;
        if (at != std::string::npos) {
            _text.replace(at, from.size(), to);
        }
    }
    std::optional<std::string> Read(std::string_view path,
                                    std::span<const std::string_view> extensions = {}) const override {
        return path == _path ? std::optional<std::string>(_text) : _base.Read(path, extensions);
    }

private:
    engine::FileResources _base{XIANXIA_CONTENT_DIR};
    std::string _path;
    std::string _text;
};

class GameStartTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("xianxia-start-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::FileResources content{XIANXIA_CONTENT_DIR};

    GameStartTest() {
        // A folder left by an earlier process with the same id would bring its old store along, so
        // it is removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<engine::SettingsStore>(dir / "store.db");
        // The result is dropped on purpose: the call empties the recent lines, so that Logged()
        // does not report what was logged before this test.
        engine::Log::TakeRecent();
    }
    ~GameStartTest() override {
        // The game was started on *store, so the runner with its scene goes first, then the store,
        // and the folder last, when nothing uses the files in it.
        runner.reset();
        store.reset();
        fs::remove_all(dir);
    }

    /// Starts the game on the store in a scene of its own, as the program does; the text is why it refused.
    std::string Start(const fs::path& loadRun = {}) { return StartOn(content, loadRun); }
    std::string StartOn(const engine::ResourceProvider& tables, const fs::path& loadRun = {}) {
        runner.reset();
        runner = std::make_unique<engine::HeadlessRunner>();
        const engine::Result<void> started = app::StartGame(runner->GetScene(), tables, *store, loadRun);
        return started ? std::string() : started.Error().Message();
    }

    fs::path WriteFile(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes as given. The stream is a temporary, so the file is
        // complete and closed at the end of this statement, before a caller hands the path to
        // Start.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Reading takes the lines away: a second call returns just what was logged since the first.
    // Check one Start's log before the next Start, and keep the result if it is needed twice.
    std::string Logged() {
        std::string all;
        for (const std::string& line : engine::Log::TakeRecent()) {
            all += line + "\n";
        }
        return all;
    }

    /// The toast's text while it is up, else nothing.
    static std::string Toast() {
        const CommonTip& toast = *UIManager::Instance()->commonTip;
        return toast.IsShown() ? toast.tipText->text : std::string();
    }

    std::size_t CardsOnTable() const { return EntityManager::Instance()->GoodIcons.size(); }

    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::HeadlessRunner> runner;
};

struct BrokenRun {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    std::size_t cardsAfter; ///< what is left to play: the run's usable part, or an empty new run
    const char* logged;
};

TEST_F(GameStartTest, ABrokenStoredRunStartsAPlayableGameAndIsKeptWhole) {
    const std::string missingItem = R"({"good3":7,"year":1,"basicEntityInfos":[[)" + Card(201) + "],[" + Card(99999) +
                                    "," + Card(201) + "," + Card(202) + "],[" + Card(88888) +
                                    R"(]],"bagInfos":[{"ID":101},{"ID":77}]})";
    const std::string notUtf8 = "{\"good3\":\xff\xfe}";
    const std::string tooLarge = LoneWood(kMaxCardsInRun + 1);
    const std::vector<BrokenRun> cases = {
        {"missing item and pack kind", [&](auto& s) { s.SetString("localUser", missingItem); }, 3,
         "names rows the tables do not have, dropped: cards of Item 88888 (1), Item 99999 (1); packs of BagPrice 77 "
         "(1)"},
        {"unknown task", [](auto& s) { s.SetString("localUser", LoneWood(1).replace(1, 0, R"("nowTaskid":99,)")); }, 1,
         "task 99 is not in Task1, moved on to task 101"},
        {"no run", [](auto& s) { s.SetString("localUser", "{}"); }, 0,
         "cannot be read (good3: missing (a saved run always has it))"},
        {"a member twice", [](auto& s) { s.SetString("localUser", LoneWood(1).replace(1, 0, R"("good3":99999,)")); }, 0,
         "cannot be read (member \"good3\" appears twice in one object)"},
        {"wrong type", [](auto& s) { s.SetString("localUser", R"({"year":"drei"})"); }, 0,
         "cannot be read (year: expected a 32-bit integer, found string)"},
        {"an integer, not a text", [](auto& s) { s.SetInt("localUser", 5); }, 0, "it holds a number, not a text"},
        {"truncated", [](auto& s) { s.SetString("localUser", LoneWood(3).substr(0, 40)); }, 0, "not valid JSON"},
        {"not UTF-8", [&](auto& s) { s.SetString("localUser", notUtf8); }, 0, "not valid JSON"},
        {"too large", [&](auto& s) { s.SetString("localUser", tooLarge); }, 0, "is too large to play (3001 cards"},
    };
    for (const BrokenRun& broken : cases) {
        SCOPED_TRACE(broken.name);
        store = std::make_unique<engine::SettingsStore>(dir / (std::string("case ") + broken.name + ".db"));
        broken.store(*store);
        const engine::StoredValue original = *store->Read("localUser");

        EXPECT_EQ(Start(), "");
        EXPECT_EQ(CardsOnTable(), broken.cardsAfter);
        EXPECT_EQ(CheckBoardInvariants(), std::vector<std::string>{});
        EXPECT_NE(Logged().find(broken.logged), std::string::npos);
        EXPECT_EQ(Toast(), broken.cardsAfter > 0 ? DataManager::kRunTrimmedNotice : DataManager::kRunUnreadableNotice);

        runner->Frames(2);
        EXPECT_TRUE(DataManager::Instance()->SaveUserData().Ok());
        const engine::StoredValue kept = *store->Read("localUser.bad");
        EXPECT_EQ(kept.text, original.text) << "the original is kept byte for byte";
        EXPECT_EQ(kept.integer, original.integer);
    }
}

// A recipe whose product does not exist loads, but would crash the game when its craft ends.
TEST_F(GameStartTest, ContentThatFailsTheCrossChecksRefusesToStartInChinese) {
    const EditedContent brokenProduct("tables/Compose1.csv", "20021,1,0,1,10,10102,", "20021,1,0,1,10,99999,");
    const std::string refused = StartOn(brokenProduct);
    EXPECT_EQ(refused, "游戏内容有误（Compose1.csv 第2行），游戏无法开始。请重新安装游戏。");
    EXPECT_NE(Logged().find("content: Compose1.csv:2:compose_getID: product 99999 has no row in Item.csv"),
              std::string::npos);

    // A card whose making completes a task the chain does not have: nothing happens then. Logged only.
    const std::string tasks = content.Read("tables/Task1.csv").value_or("");
    const std::size_t task119 = tasks.find("\n119,");
    ASSERT_NE(task119, std::string::npos);
    const EditedContent noTask("tables/Task1.csv", tasks.substr(task119, tasks.find('\n', task119 + 1) - task119), "");
    EXPECT_EQ(StartOn(noTask), "");
    EXPECT_NE(Logged().find("content: Item.csv:94:ID: warning: task 119 has no row in Task1.csv"), std::string::npos);

    const EditedContent unloadable("tables/Year.csv", "ID,", "ID,ID,");
    EXPECT_FALSE(HasLatinLetters(Without(StartOn(unloadable), "Year.csv")));
}

TEST_F(GameStartTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    ASSERT_TRUE(store->SetString("localUser", LoneWood(2)));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE settings RENAME TO hidden", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(Start(), "") << "the game starts, on a new run";
    EXPECT_EQ(CardsOnTable(), 0u);
    EXPECT_NE(Logged().find("cannot be read from the store (no such table: settings)"), std::string::npos);
    EXPECT_EQ(Toast(), DataManager::kRunUnreadNotice);

    // The store comes back, but this session never saw the run in it, so it must not replace it.
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE hidden RENAME TO settings", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    std::vector<std::string> notices;
    const engine::ScopedConnection told =
        DataManager::Instance()->saveFailed.Connect([&](const std::string& notice) { notices.push_back(notice); });
    EXPECT_FALSE(DataManager::Instance()->SaveUserData().Ok());
    EXPECT_EQ(store->GetString("localUser"), LoneWood(2));
    EXPECT_EQ(notices, std::vector<std::string>{std::string(DataManager::kSaveFailedNotice)});

    EXPECT_EQ(Start(), "") << "the next start reads it again";
    EXPECT_EQ(CardsOnTable(), 2u);
}

TEST_F(GameStartTest, LoadingARunFromAFileKeepsTheOneItReplaces) {
    ASSERT_TRUE(store->SetString("localUser", LoneWood(1)));
    EXPECT_EQ(Start(WriteFile("two.json", LoneWood(2))), "");
    EXPECT_EQ(CardsOnTable(), 2u);
    EXPECT_EQ(store->GetString("localUser.backup"), LoneWood(1));
    EXPECT_NE(Logged().find("the run it replaces is kept under \"localUser.backup\""), std::string::npos);

    EXPECT_EQ(Start(WriteFile("three.json", LoneWood(3))), "");
    EXPECT_EQ(store->GetString("localUser.backup"), LoneWood(1)) << "an earlier backup is not written over";
    EXPECT_EQ(store->GetString("localUser.backup2"), LoneWood(2));

    // A file that cannot be played is refused before anything is stored.
    for (const fs::path& bad : {WriteFile("broken.json", "{\"good3\":"),
                                WriteFile("huge.json", LoneWood(kMaxCardsInRun + 1)), dir / "missing.json", dir}) {
        SCOPED_TRACE(bad.string());
        const std::string refused = Start(bad);
        EXPECT_NE(refused, "");
        EXPECT_FALSE(HasLatinLetters(Without(refused, bad.string()))) << "the player reads Chinese: " << refused;
        EXPECT_EQ(store->GetString("localUser"), LoneWood(3));
        EXPECT_FALSE(store->HasKey("localUser.backup3"));
    }
}

} // namespace
