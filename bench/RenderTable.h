#pragma once

// A full table for the software renderer: 500 cards, each a frame sprite with a face of a picture and
// three labels, over a 2-sprite atlas in a temporary content folder so that no shipped content is needed.

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/SpriteRenderer.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SceneRenderer.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::bench {

constexpr int kCards = 500;
// BuildTable picks a name with i % 8, so the list must keep at least eight entries.
constexpr const char* kNames[] = {"凡人", "孩童", "灵石", "野果", "木头", "铁矿", "炼气修士", "妖兽"};

inline std::filesystem::path MakeContent() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("xianxia_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "art");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 320, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect frame{0, 0, 264, 312};
    SDL_Rect picture{270, 0, 160, 160};
    SDL_FillRect(surface, &frame, SDL_MapRGBA(surface->format, 230, 210, 170, 255));
    SDL_FillRect(surface, &picture, SDL_MapRGBA(surface->format, 70, 110, 150, 255));
    IMG_SavePNG(surface, (root / "art/cards.png").string().c_str());
    SDL_FreeSurface(surface);
    std::ofstream(root / "art/cards.json")
        << R"({"image":"cards.png","sprites":[{"name":"card1","x":0,"y":0,"w":264,"h":312},{"name":"pic","x":270,"y":0,"w":160,"h":160}]})";
    return root;
}

inline Label& AddLabel(Scene& scene, GameObject& face, RectLayout layout, std::string text, float size) {
    GameObject& object = scene.CreateObject("label", &face);
    object.AddComponent<RectTransform>(layout);
    auto& label = object.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    return label;
}

/// The table; returns each card's first number.
inline std::vector<Label*> BuildTable(Scene& scene) {
    std::vector<Label*> numbers;
    for (int i = 0; i < kCards; ++i) {
        GameObject& card = scene.CreateObject("card");
        card.SetPosition({-9 + (i % 25) * 0.75f, 5 - (i / 25) * 0.5f, 0});
        auto& frame = card.AddComponent<SpriteRenderer>();
        frame.sprite = {"cards", "card1"};
        frame.size = {1.1f, 1.3f};
        frame.sortingOrder = i % 7;
        GameObject& face = scene.CreateObject("face", &card);
        auto& canvas = face.AddComponent<Canvas>();
        canvas.space = CanvasSpace::World;
        canvas.sortingOrder = frame.sortingOrder;
        GameObject& picture = scene.CreateObject("picture", &face);
        picture.AddComponent<RectTransform>(RectLayout{.sizeDelta = {70, 70}});
        picture.AddComponent<Image>().sprite = {"cards", "pic"};
        AddLabel(scene, face, RectLayout::TopLeft({0, 4}, {110, 24}), kNames[i % 8], 18);
        numbers.push_back(
            &AddLabel(scene, face, RectLayout::TopLeft({4, 104}, {30, 22}), std::to_string(i % 13 + 1), 16));
        AddLabel(scene, face, RectLayout::TopLeft({76, 104}, {30, 22}), std::to_string(i % 9 + 2), 16);
    }
    return numbers;
}

struct TableCaches {
    bool text = true;
    bool faces = true;
    /// Every frame each card's first number counts on, so that every face is composed again.
    bool numbersCount = false;
};

/// Frames of the full table, drawn with the caches of label textures and of composed card faces on or off.
inline void DrawTableFrames(benchmark::State& state, TableCaches caches) {
    SdlContext sdl(DisplayMode::Headless);
    const std::filesystem::path root = MakeContent();
    FileResources resources(root);
    SpriteLibrary sprites;
    const std::string_view atlases[] = {"cards"};
    sprites.Load(resources, atlases);
    std::optional<FontFace> face = GameFont::Find(resources);
    if (!face) {
        state.SkipWithError("no CJK font");
        return;
    }
    GameFont font(std::move(*face));
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.size = {1920, 1080}, .mode = DisplayMode::Headless});
    {
        Scene scene;
        const std::vector<Label*> numbers = BuildTable(scene);
        SceneRenderer renderer(window->Renderer(), resources, sprites, &font);
        renderer.Text().enabled = caches.text;
        renderer.Faces().enabled = caches.faces;
        renderer.Draw(scene, window->Metrics()); // the cold frame fills the cache and the font's glyphs
        SDL_RenderFlush(window->Renderer());
        const std::size_t coldRasters = renderer.Text().RasterizeCount();
        int frame = 0;
        for (auto _ : state) {
            if (caches.numbersCount) {
                ++frame;
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    numbers[i]->text = std::to_string((i + static_cast<std::size_t>(frame)) % 13 + 1);
                }
            }
            renderer.Draw(scene, window->Metrics());
            SDL_RenderFlush(window->Renderer());
        }
        state.counters["rasterised/frame"] =
            benchmark::Counter(static_cast<double>(renderer.Text().RasterizeCount() - coldRasters) /
                               static_cast<double>(state.iterations()));
    }
    window.reset();
    std::filesystem::remove_all(root);
}
} // namespace engine::bench
