#include "GameProcess.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int RunXianxia(const std::string& arguments) {
    const std::string command = testing_game::GameShellCommand() + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(XianxiaProgramTest, AHeadlessRunSavesItsLastFrameAndBadOptionsExitWithTwo) {
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("xianxia_shot_" + std::to_string(getpid()) + ".png");
    // From another working directory: the program finds its content from where it lives.
    const std::filesystem::path store = std::filesystem::temp_directory_path() / ("xianxia_store_" + std::to_string(getpid()) + ".db");
    ASSERT_EQ(RunXianxia("--headless --frames 3 --screenshot " + shot.string() + " --store " + store.string() +
                         " --content " XIANXIA_CONTENT_DIR),
              0);
    std::filesystem::remove(store);
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1920);
    EXPECT_EQ(image->h, 1080);
    SDL_FreeSurface(image);
    std::filesystem::remove(shot);

    for (const char* bad : {"--frobnicate", "--frames", "--frames 0", "--frames ten", "--seed -1", "--headless=yes", "--store", "--pointer pen"}) {
        EXPECT_EQ(RunXianxia(bad), 2) << bad;
    }
    EXPECT_EQ(RunXianxia("--help"), 0);
}

} // namespace
