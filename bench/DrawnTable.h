#pragma once

// The frame a player sees: the shipped content's cards dealt over the table under the HUD, played and
// drawn with the software renderer, timed by turns with its floor: the bare Box2D steps the frame took
// and a bare SDL loop making the very copies the frame made, from ready textures of the same sizes.

#include "BareWorld.h"
#include "BusyTable.h"
#include "DrawnCopies.h"
#include "Turns.h"

#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/UiInput.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlHandles.h"
#include "platform_sdl/SdlWindow.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/UiScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// Kinds of the shipped content that make nothing when they lie together: humans and materials.
inline constexpr int kShippedKinds[] = {10101, 202, 204, 205, 30103};

/// What a drawn-frame benchmark times by turns: "drawn frame/", "drawn floor/" (the copies the frame
/// made, replayed) and "one texture per card/" (the earlier floor), each followed by the table.
inline std::string DrawnTurn(const char* what, int cards, bool settled) {
    return std::string(what) + std::to_string(cards) + (settled ? " cards/at rest" : " cards/awake");
}
inline constexpr const char* kComposedCounter = "faces composed/frame";
inline constexpr const char* kCopiesCounter = "copies to the screen/frame";

/// Counts the physics steps the scene takes.
struct StepCounter final : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct DrawnTable {
    engine::SdlContext sdl{engine::DisplayMode::Headless};
    engine::FileResources content{XIANXIA_CONTENT_DIR};
    engine::SpriteLibrary sprites;
    std::optional<engine::GameFont> font;
    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::Open({.size = {1920, 1080}, .mode = engine::DisplayMode::Headless});
    std::filesystem::path storeFile = BenchFile("drawn.db");
    std::unique_ptr<engine::SettingsStore> store;
    std::optional<engine::HeadlessRunner> runner;
    TableScene table;
    std::optional<engine::SceneRenderer> renderer;
    StepCounter* steps = nullptr;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vec3>> dealt;

    /// `cards` lone cards dealt at random over the table; `settled`: played until the table is at rest.
    DrawnTable(int cards, bool settled) {
        engine::Log::SetEchoToStderr(false);
        sprites.Load(content);
        if (std::optional<engine::FontFace> face = engine::GameFont::Find(content)) {
            font.emplace(std::move(*face));
        }
        std::filesystem::remove(storeFile);
        store = std::make_unique<engine::SettingsStore>(storeFile);
        runner.emplace();
        engine::Scene& scene = runner->GetScene();
        table = BuildTableScene(scene);
        scene.CreateObject("UI").AddComponent<engine::UiInput>();
        UIManager& views = BuildUiScene(scene);
        (void)table.data->LoadTables(content);
        table.data->settings = store.get();
        table.data->StartNewRun();
        // A year that outlasts the benchmark, so that no year end freezes the table while it is measured.
        table.data->userData->yearTime = table.data->userData->nowYearAllTime = 1'000'000'000;
        views.gameView->ShowView();
        views.gameView->Init();
        engine::Random random(11);
        const engine::Vec2 half = table.controll->tableHalfSize;
        for (int i = 0; i < cards; ++i) {
            const engine::Vec3 at{static_cast<float>(random.Range(-100, 101)) / 100 * half.x,
                                  static_cast<float>(random.Range(-100, 101)) / 100 * half.y, 0};
            BasicEntity& card = table.controll->InitItem(
                table.data->D_itemList[kShippedKinds[i % std::size(kShippedKinds)]], at, false, nullptr, nullptr);
            dealt.emplace_back(&card.gameObject(), at);
        }
        steps = &scene.CreateObject("Steps").AddComponent<StepCounter>();
        renderer.emplace(window->Renderer(), content, sprites, font ? &*font : nullptr);
        runner->Frames(settled ? engine::HeadlessRunner::FramesIn(3) : 1);
        Draw(); // the cold frame fills the caches
    }

    ~DrawnTable() {
        renderer.reset();
        table = {};
        runner.reset();
        store.reset();
        std::filesystem::remove(storeFile);
    }

    /// Every card back where it was dealt, on top of its neighbours, as right after the deal.
    void Redeal() {
        for (const auto& [card, at] : dealt) {
            if (engine::GameObject* object = card.Get()) {
                object->SetPosition(at);
            }
        }
    }

    void Draw() {
        renderer->Draw(runner->GetScene(), window->Metrics());
        SDL_RenderFlush(window->Renderer());
    }

    /// Where each card lies on the screen, in pixels, as many ready textures would be copied.
    std::vector<SDL_Rect> CardRects() {
        std::vector<SDL_Rect> rects;
        const engine::Camera& camera = runner->GetScene().GetCamera();
        const float pixelsPerUnit = camera.PixelsPerUnit() * window->Metrics().PixelsPerLogical();
        for (const auto& card : EntityManager::Instance()->GoodIcons) {
            const engine::Vec2 centre =
                camera.WorldToScreen(card->gameObject().GetPosition()) * window->Metrics().PixelsPerLogical();
            const int w = static_cast<int>(1.1f * pixelsPerUnit);
            const int h = static_cast<int>(1.3f * pixelsPerUnit);
            rects.push_back({static_cast<int>(centre.x) - w / 2, static_cast<int>(centre.y) - h / 2, w, h});
        }
        return rects;
    }
};

/// The game's frame (play and draw) against its floor, by turns; the floor goes out as a counter.
inline void DrawnFrame(benchmark::State& state, int cards, bool settled) {
    DrawnTable drawn(cards, settled);
    if (!drawn.font) {
        state.SkipWithError("no CJK font");
        return;
    }
    SDL_Renderer* sdl = drawn.window->Renderer();
    engine::PhysicsWorld& physics = drawn.runner->GetScene().GetPhysics();
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    Turns turns;
    ReadyTextures ready(sdl);
    std::vector<DrawnCopy> copies;
    double copiesToScreen = 0;
    const std::size_t composedBefore = drawn.renderer->Faces().ComposeCount();
    // An awake table is dealt again every half second of play, so that it never settles.
    constexpr int kAwakeFrames = 30;
    int frame = 0;
    for (auto _ : state) {
        if (!settled && ++frame % kAwakeFrames == 0) {
            drawn.Redeal();
        }
        // The bare world as the frame finds it.
        std::unique_ptr<b2World> bare = CopyWorld(physics.Native());
        const std::vector<SDL_Rect> rects = drawn.CardRects();
        engine::TexturePtr cardTexture(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                         rects.empty() ? 1 : rects.front().w,
                                                         rects.empty() ? 1 : rects.front().h));
        const int stepsBefore = drawn.steps->steps;
        copies.clear();

        RecordCopies(copies);
        const Clock::time_point start = Clock::now();
        drawn.runner->Frames(1);
        drawn.Draw();
        const Clock::time_point drawnAt = Clock::now();
        StopRecording();
        copiesToScreen += static_cast<double>(copies.size());
        ready.Prepare(copies);

        const Clock::time_point floorStart = Clock::now();
        for (int step = stepsBefore; step < drawn.steps->steps; ++step) {
            bare->Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld::kVelocityIterations,
                       engine::PhysicsWorld::kPositionIterations);
        }
        const Clock::time_point stepped = Clock::now();
        ready.Replay(copies);
        const Clock::time_point replayed = Clock::now();
        SDL_RenderClear(sdl);
        for (const SDL_Rect& rect : rects) {
            SDL_RenderCopy(sdl, cardTexture.get(), nullptr, &rect);
        }
        SDL_RenderFlush(sdl);
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(seconds(start, drawnAt));
        turns.Add(DrawnTurn("drawn frame/", cards, settled), seconds(start, drawnAt));
        turns.Add(DrawnTurn("drawn floor/", cards, settled), seconds(floorStart, replayed));
        turns.Add(DrawnTurn("one texture per card/", cards, settled),
                  seconds(floorStart, stepped) + seconds(replayed, end));
    }
    turns.Report(state);
    state.counters[kCopiesCounter] = benchmark::Counter(copiesToScreen, benchmark::Counter::kAvgIterations);
    state.counters[kComposedCounter] =
        benchmark::Counter(static_cast<double>(drawn.renderer->Faces().ComposeCount() - composedBefore),
                           benchmark::Counter::kAvgIterations);
}

} // namespace bench
