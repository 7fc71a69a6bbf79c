#pragma once

#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform_sdl/GameFont.h"
#include "platform_sdl/SdlContent.h"
#include "platform_sdl/SdlContext.h"
#include "platform_sdl/SdlWindow.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace engine {

/// A headless SDL (offscreen window, software renderer, dummy audio) and a content folder of the
/// test's own in a temporary directory, with a tiny atlas "tiny": a red and a blue 2x2 sprite.
class HeadlessSdl : public ::testing::Test {
protected:
    HeadlessSdl() {
        std::filesystem::create_directories(contentRoot / "art");
        std::filesystem::create_directories(contentRoot / "sound");
        WriteTinyAtlas();
        // Must follow WriteTinyAtlas, which writes the image and index that this loads.
        sprites.Load(resources, kAtlases);
        window = SdlWindow::Open({.size = {1920, 1080}, .mode = DisplayMode::Headless});
    }
    ~HeadlessSdl() override {
        // The window goes before the folder is deleted; the other members, SDL among them, are
        // destroyed after this body, in reverse order of declaration.
        window.reset();
        std::filesystem::remove_all(contentRoot);
    }

    // The target folder must already exist, as ofstream creates none. The temporary stream closes
    // at the end of the statement, so the file is complete on return.
    void WriteFile(const std::string& resourcePath, const std::string& bytes) const {
        std::ofstream(contentRoot / resourcePath, std::ios::binary) << bytes;
    }

    static constexpr std::string_view kAtlases[] = {"tiny"};
    // Declared ahead of resources, which is initialised from it.
    std::filesystem::path contentRoot = MakeContentRoot();
    SdlContext sdl{DisplayMode::Headless};
    SdlContent resources = SdlContent::InFolder(contentRoot);
    SpriteLibrary sprites;
    std::unique_ptr<SdlWindow> window;

private:
    static std::filesystem::path MakeContentRoot() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               ("xianxia_sdl_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    }
    void WriteTinyAtlas() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect red{0, 0, 2, 2};
        SDL_Rect blue{2, 0, 2, 2};
        SDL_FillRect(surface, &red, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface, &blue, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        IMG_SavePNG(surface, (contentRoot / "art/tiny.png").string().c_str());
        SDL_FreeSurface(surface);
        WriteFile(
            "art/tiny.json",
            R"({"image":"tiny.png","sprites":[{"name":"red","x":0,"y":0,"w":2,"h":2},{"name":"blue","x":2,"y":0,"w":2,"h":2}]})");
    }
};

// Expects four bytes per pixel in R, G, B, A order and coordinates inside the surface, neither of
// which is checked. Rows are stepped by pitch, which is in bytes and may be more than width * 4.
inline Color PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
