// The phone's lifecycle as SDL delivers it, pushed as SDL events into a headless game.

#include "app/AppLifecycle.h"
#include "app/GameStart.h"
#include "data/DataManager.h"
#include "data/SaveJson.h"
#include "platform/BackgroundCommits.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform_sdl/AppEvents.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlAudioDevice.h"
#include "platform_sdl/SdlContent.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace engine;

class AppLifecycleTest : public ::testing::Test {
protected:
    AppLifecycleTest() {
        sprites.Load(content);
        const engine::Result<void> started =
            app::StartGame(scene, content, store, fs::path(XIANXIA_CONTENT_DIR) / "examples/example-run.json");
        EXPECT_TRUE(started) << started.Error().Message();
        lifecycle.Connect(events);
    }
    ~AppLifecycleTest() override { fs::remove_all(dir); }

    void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        events.Poll(*window, scene.GetInput());
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        scene.RunFrame();
    }
    int StoredStones() { return nlohmann::json::parse(store.GetString(DataManager::kUserKey))["good3"].get<int>(); }

    static fs::path MakeDir() {
        fs::path made = fs::temp_directory_path() / ("xianxia-lifecycle-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }

    fs::path dir = MakeDir();
    SdlContext sdl{DisplayMode::Headless};
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.size = {1920, 1080}, .mode = DisplayMode::Headless});
    SdlContent content = SdlContent::InFolder(XIANXIA_CONTENT_DIR);
    SettingsStore store{dir / "store.db"};
    // The scene owns the clock; this plain pointer stays valid as long as the scene does and lets
    // tests move time by hand.
    SimulatedClock* clock = new SimulatedClock;
    Scene scene{std::unique_ptr<Clock>(clock)};
    SpriteLibrary sprites;
    GameFont font{*GameFont::Find(content)};
    std::unique_ptr<SdlAudioDevice> audio = SdlAudioDevice::Open(content);
    SceneRenderer renderer{window->Renderer(), content, sprites, &font};
    AppEvents events;
    app::AppLifecycle lifecycle{scene, audio.get(), &renderer};
};

TEST_F(AppLifecycleTest, TheBackgroundSavesTheRunAndStopsMusicAndGameClockUntilTheAppComesBack) {
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->Music().Play("sound/BGM", true, 1));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    DataManager::Instance()->userData->good3 += 7; // earned, not yet saved
    const int earned = DataManager::Instance()->userData->good3;
    ASSERT_NE(StoredStones(), earned);

    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(events.InBackground());
    EXPECT_EQ(StoredStones(), earned) << "the run is saved on the way out";
    EXPECT_EQ(Mix_PausedMusic(), 1);

    const double gameTime = scene.GetTime().GameTime();
    clock->Advance(600); // ten minutes away
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(events.InBackground());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    Frame();
    EXPECT_NEAR(scene.GetTime().GameTime() - gameTime, 1.0 / 60, 1e-6) << "the time away does not count";
}

TEST_F(AppLifecycleTest, QuittingSavesTheRunAndWaitsUntilTheSaveIsOnDisk) {
    // A closed window and a phone ending the app; saves go through the writer thread, as in a window.
    for (const Uint32 quit : {SDL_QUIT, SDL_APP_TERMINATING}) {
        SCOPED_TRACE(quit);
        AppEvents fresh;
        lifecycle.Connect(fresh);
        BackgroundCommits writer(dir / "store.db");
        DataManager::Instance()->backgroundSaves = &writer;
        Frame();
        DataManager::Instance()->userData->good3 += 5; // earned, not yet saved
        const int earned = DataManager::Instance()->userData->good3;
        ASSERT_NE(StoredStones(), earned);

        SDL_Event event{};
        event.type = quit;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        fresh.Poll(*window, scene.GetInput());
        EXPECT_TRUE(fresh.QuitRequested());
        EXPECT_EQ(StoredStones(), earned) << "the last moves are on disk before the game closes";
        DataManager::Instance()->backgroundSaves = nullptr;
    }
}

// At the start screen nothing is on the table: leaving the app there writes nothing, so what lies beside
// the stored run (here the progress of the year end it was saved in) is still there to go on with.
TEST_F(AppLifecycleTest, TheBackgroundAtTheStartScreenLeavesTheStoredRunAsItIs) {
    Frame();
    ASSERT_TRUE(DataManager::Instance()->SaveUserData().Ok());
    const std::string run = store.GetString(DataManager::kUserKey);
    ASSERT_TRUE(store.SetString(DataManager::kYearEndKey, "{\"stage\":\"deciding\"}"));
    DataManager::Instance()->EndRun();

    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);

    EXPECT_EQ(store.GetString(DataManager::kUserKey), run);
    EXPECT_EQ(store.GetString(DataManager::kYearEndKey), "{\"stage\":\"deciding\"}");
}

TEST_F(AppLifecycleTest, LowMemoryDropsLabelTexturesCardFacesAndDecodedSoundsThatAreNotPlaying) {
    ASSERT_NE(audio, nullptr);
    Frame();
    renderer.Draw(scene, window->Metrics());
    ASSERT_GT(renderer.Text().Size(), 0u);
    ASSERT_GT(renderer.Faces().Size(), 0u);
    // Asking for the length decodes the clip without playing it. With the music clip started on
    // the next line the cache holds two, of which one is idle and can be dropped.
    ASSERT_TRUE(audio->ClipLength("sound/click"));
    ASSERT_TRUE(audio->Effect(0).Play("sound/BGM", 0)); // 40 s long: still playing when memory runs short
    ASSERT_EQ(audio->CachedClipCount(), 2u);

    Push(SDL_APP_LOWMEMORY);
    EXPECT_EQ(renderer.Text().Size(), 0u);
    EXPECT_EQ(renderer.Faces().Size(), 0u);
    EXPECT_EQ(renderer.Faces().Bytes(), 0u);
    EXPECT_EQ(audio->CachedClipCount(), 1u) << "the playing clip stays";
    EXPECT_TRUE(audio->Effect(0).IsPlaying());

    // Drawing the same scene again must refill both caches, so dropping them costs time but loses
    // no picture.
    renderer.Draw(scene, window->Metrics());
    EXPECT_GT(renderer.Text().Size(), 0u) << "labels are drawn again";
    EXPECT_GT(renderer.Faces().Size(), 0u) << "faces are composed again";
    EXPECT_TRUE(audio->Effect(1).Play("sound/click", 1)) << "a dropped clip is decoded again";
}

} // namespace
