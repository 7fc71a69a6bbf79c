#include "platform_sdl/FaceCovers.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct CoverCase {
    const char* what;
    std::vector<Rect> covers;
    Rect shows;
};

TEST(FaceCoversTest, ACoverReachingAcrossABoxCutsItFromThatSide) {
    const Rect box{300, 200, 110, 130};
    const CoverCase cases[] = {
        {"nothing over it", {}, box},
        {"from below, as the next card of a stack", {{300, 225, 110, 130}}, {300, 200, 110, 25}},
        {"from above", {{300, 100, 110, 130}}, {300, 230, 110, 100}},
        {"from the right", {{375, 200, 110, 130}}, {300, 200, 75, 130}},
        {"from the left", {{225, 200, 110, 130}}, {335, 200, 75, 130}},
        {"whole", {{290, 190, 200, 200}}, {300, 200, 0, 0}},
        {"a cover not reaching across leaves it whole", {{301, 225, 110, 130}}, box},
        {"one beside it leaves it whole", {{500, 200, 110, 130}}, box},
        {"a cut lets a second cover reach across",
         {{300, 300, 110, 130}, {300, 250, 80, 130}, {380, 200, 40, 100}},
         {300, 200, 80, 50}},
        {"far to the right of the screen's first column", {{1500, 225, 110, 130}}, {300, 200, 110, 130}},
    };
    for (const CoverCase& c : cases) {
        FaceCovers covers;
        for (const Rect& cover : c.covers) {
            covers.Add(cover);
        }
        const Rect shows = covers.Showing(box);
        if (c.shows.Empty()) {
            EXPECT_TRUE(shows.Empty()) << c.what;
        } else {
            EXPECT_EQ(shows, c.shows) << c.what;
        }
    }
}

TEST(FaceCoversTest, ClearedCoversCutNothing) {
    FaceCovers covers;
    covers.Add({0, 0, 2000, 2000});
    covers.Clear();
    const Rect box{10, 10, 50, 50};
    EXPECT_EQ(covers.Showing(box), box);
}

} // namespace
} // namespace engine
