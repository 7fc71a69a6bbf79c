// The game reaches its content only through the reader it is given, as on the phone, where the
// content folder is the APK's assets and there is no file to open.

#include "app/App.h"
#include "platform_sdl/SdlContent.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ContentReaderTest, TheGameStartsAndDrawsFromContentItReadsOnlyThroughTheReader) {
    const fs::path dir = fs::temp_directory_path() / ("xianxia-reader-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::set<std::string> asked;
    const engine::SdlContent content([&](const std::string& name) {
        asked.insert(name);
        return SDL_RWFromFile((fs::path(XIANXIA_CONTENT_DIR) / name).c_str(), "rb");
    });
    app::CommandLine options;
    options.headless = true;
    options.frames = 2;
    options.seed = 1;
    options.content = dir / "no-such-folder"; // the game never opens it
    options.store = dir / "store.db";
    options.screenshot = dir / "frame.png";
    EXPECT_EQ(app::App(options, dir / "xianxia").Run(content), 0);

    for (const char* name : {"tables/Item.csv", "tables/Compose1.csv", "art/cards.json", "art/ui.png",
                             "fonts/NotoSansSC-Game.otf", "text/user-agreement.txt", "text/privacy-policy.txt"}) {
        EXPECT_TRUE(asked.contains(name)) << name;
    }
    SDL_Surface* frame = IMG_Load(options.screenshot.c_str());
    ASSERT_NE(frame, nullptr);
    SDL_FreeSurface(frame);
    fs::remove_all(dir);
}

} // namespace
