// What the HUD costs a frame: the game's frame on a busy table with the HUD shown and hidden, one
// refresh of its counters, the layout of its canvas, and drawing it with the software renderer.

#include "BusyTable.h"

#include "platform/widgets/Canvas.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/UiInput.h"
#include "platform/widgets/UiLayout.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/UiScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace bench {
namespace {

/// The busy table of 1,000 cards with the views over it and the HUD prepared for the run.
struct TableWithHud : BusyTable {
    engine::UiInput& ui = runner.GetScene().CreateObject("UI").AddComponent<engine::UiInput>();
    UIManager& views = BuildUiScene(runner.GetScene());

    explicit TableWithHud(bool shown) {
        // A year that outlasts the benchmark, so that no year end freezes the table while it is measured.
        table.data->userData->yearTime = table.data->userData->nowYearAllTime = 1'000'000'000;
        views.gameView->ShowView();
        views.gameView->Init();
        if (!shown) {
            views.gameView->HideView();
        }
        runner.Frames(2);
    }

    const engine::Canvas& HudCanvas() { return *views.gameView->gameObject().Parent()->GetComponent<engine::Canvas>(); }
};

void BM_FrameWithHud(benchmark::State& state) {
    TableWithHud table(state.range(0) != 0);
    for (auto _ : state) {
        table.runner.Frames(1);
    }
}
BENCHMARK(BM_FrameWithHud)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HudSetGoods(benchmark::State& state) {
    TableWithHud table(true);
    for (auto _ : state) {
        table.views.gameView->SetGoods();
    }
}
BENCHMARK(BM_HudSetGoods)->Unit(benchmark::kMicrosecond);

void BM_HudLayout(benchmark::State& state) {
    TableWithHud table(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LayoutCanvas(table.HudCanvas(), table.runner.GetScene().GetCamera()));
    }
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);

/// Only the HUD over an empty table, drawn as the game draws a frame (label textures cached).
void BM_HudDraw(benchmark::State& state) {
    engine::SdlContext sdl(engine::DisplayMode::Headless);
    engine::FileResources content(XIANXIA_CONTENT_DIR);
    engine::SpriteLibrary sprites;
    sprites.Load(content);
    std::optional<engine::FontFace> face = engine::GameFont::Find(content);
    if (!face) {
        state.SkipWithError("no CJK font");
        return;
    }
    engine::GameFont font(std::move(*face));
    std::unique_ptr<engine::SdlWindow> window =
        engine::SdlWindow::Open({.size = {1920, 1080}, .mode = engine::DisplayMode::Headless});
    {
        TableWithHud table(state.range(0) != 0);
        // Only the HUD is drawn: the cards are taken off the table.
        EntityManager::Instance()->Dispose();
        table.runner.Frames(1);
        engine::SceneRenderer renderer(window->Renderer(), content, sprites, &font);
        renderer.Draw(table.runner.GetScene(), window->Metrics());
        for (auto _ : state) {
            renderer.Draw(table.runner.GetScene(), window->Metrics());
            SDL_RenderFlush(window->Renderer());
        }
    }
    window.reset();
}
BENCHMARK(BM_HudDraw)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
