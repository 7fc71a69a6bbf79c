// The game library as SDL's Android activity uses it: loaded by path, entered through SDL_main.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(GameLibraryTest, LoadedByPathItPlaysAHeadlessFrameThroughSdlMain) {
    void* library = dlopen(XIANXIA_GAME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    ASSERT_NE(entry, nullptr) << dlerror();
    // The layers stay inside the library: nothing but the entry is exported.
    EXPECT_EQ(dlsym(library, "_ZN3app8GameMainEiPPc"), nullptr);

    const fs::path dir = fs::temp_directory_path() / ("xianxia-library-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "frame.png").string();
    std::vector<std::string> args{"xianxia",      "--headless",
                                  "--frames",     "1",
                                  "--seed",       "3",
                                  "--content",    XIANXIA_CONTENT_DIR,
                                  "--store",      (dir / "store.db").string(),
                                  "--screenshot", shot};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(entry(static_cast<int>(args.size()), argv.data()), 0);

    SDL_Surface* frame = IMG_Load(shot.c_str());
    ASSERT_NE(frame, nullptr) << "the frame was drawn and saved";
    EXPECT_EQ(frame->w, 1920);
    SDL_FreeSurface(frame);
    fs::remove_all(dir);
    EXPECT_EQ(dlclose(library), 0);
}

} // namespace
