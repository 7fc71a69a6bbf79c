// Playing parsed commands: what a command that fails says, and a save in a window, where it goes to the
// writer thread.

#include "app/ScriptRunner.h"
#include "app/GameStart.h"
#include "data/DataManager.h"
#include "platform/BackgroundCommits.h"
#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A game without buttons or pointer, a frame at a time.
class BareHost : public app::ScriptHost {
public:
    explicit BareHost(engine::HeadlessRunner& runner) : _runner(runner) {}

    engine::Scene& GetScene() override { return _runner.GetScene(); }
    engine::UiInput* GetUi() override { return nullptr; }
    void Frame() override { _runner.Frames(1); }
    void Point(engine::PointerPhase, engine::Vec2) override {}
    void Pan(engine::PointerPhase, engine::Vec2) override {}
    void Pinch(engine::PointerPhase, engine::Vec2, engine::Vec2) override {}
    void Wheel(engine::Vec2, float) override {}
    void SendAppEvent(app::AppEvent) override {}
    void Type(const std::string&) override {}
    void Erase(int) override {}
    bool Screenshot(const fs::path&) override { return false; }

private:
    engine::HeadlessRunner& _runner;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        const engine::Result<void> started = app::StartGame(runner.GetScene(), content, *store, {}, app::RunStart::New);
        EXPECT_TRUE(started) << started.Error().Message();
    }
    ~ScriptRunnerTest() override { fs::remove_all(dir); }

    static fs::path MakeDir() {
        fs::path made = fs::temp_directory_path() / ("xianxia-script-runner-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }

    const fs::path dir = MakeDir();
    const engine::FileResources content{XIANXIA_CONTENT_DIR};
    std::unique_ptr<engine::SettingsStore> store = std::make_unique<engine::SettingsStore>(dir / "settings.db");
    engine::HeadlessRunner runner;
    BareHost host{runner};
};

TEST_F(ScriptRunnerTest, TheFirstCommandThatFailsStopsTheScriptNamingItsLine) {
    const std::vector<app::ScriptCommand> commands{
        {.line = 2, .action = app::FramesCommand{1}},
        {.line = 5, .action = app::ClickCommand{"LoginView.gameStart"}},
        {.line = 6, .action = app::SaveCommand{}},
    };
    const engine::Result<void> played = app::RunScript(commands, host);
    ASSERT_FALSE(played);
    EXPECT_EQ(played.Error().Message(), "line 5: no visible button or toggle named 'LoginView.gameStart'");
    EXPECT_FALSE(store->HasKey(DataManager::kUserKey)) << "the save after it never ran";
}

// In a window the save is handed to the writer thread: the script goes on, and the run reaches the disk.
TEST_F(ScriptRunnerTest, ASaveHandedToTheWriterThreadIsNoFailure) {
    engine::BackgroundCommits writer(dir / "settings.db");
    DataManager::Instance()->backgroundSaves = &writer;
    app::ScriptPlayer player(host);
    const engine::Result<void> saved = player.Play(app::SaveCommand{});
    EXPECT_TRUE(saved) << saved.Error().Message();
    DataManager::Instance()->FlushSaves();
    EXPECT_TRUE(store->HasKey(DataManager::kUserKey));
    DataManager::Instance()->backgroundSaves = nullptr;
}

} // namespace
