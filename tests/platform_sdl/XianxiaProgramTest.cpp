#include "GameProcess.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using XianxiaProgramTest = testing_game::GameProcessTest;
using testing_game::Words;

TEST_F(XianxiaProgramTest, AHeadlessRunSavesItsLastFrameAndBadOptionsExitWithTwo) {
    // From another working directory: the program finds its content from where it lives.
    const std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(Run(Words("--headless --frames 3 --screenshot " + shot + " --store " + (dir / "store.db").string() +
                        " --content " XIANXIA_CONTENT_DIR)),
              0)
        << Stderr();
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1920);
    EXPECT_EQ(image->h, 1080);
    SDL_FreeSurface(image);

    for (const char* bad : {"--frobnicate", "--frames", "--frames 0", "--frames ten", "--seed -1", "--headless=yes",
                            "--store", "--pointer pen"}) {
        EXPECT_EQ(Run(Words(bad)), 2) << bad;
    }
    EXPECT_EQ(Run({"--help"}, testing_game::GameStart::WithOutput(testing_game::GameStart::Output::Discarded)), 0);
}

} // namespace
