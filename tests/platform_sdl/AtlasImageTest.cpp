#include "HeadlessSdl.h"

#include "platform_sdl/AtlasImage.h"

#include <iterator>

namespace engine {
namespace {

class AtlasImageTest : public HeadlessSdl {
protected:
    /// The bytes of a PNG of one row of RGBA pixels.
    std::string Png(std::initializer_list<Color> row) const {
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(row.size()), 1, 32, SDL_PIXELFORMAT_RGBA32));
        auto* bytes = static_cast<Uint8*>(surface->pixels);
        for (const Color& c : row) {
            *bytes++ = c.r;
            *bytes++ = c.g;
            *bytes++ = c.b;
            *bytes++ = c.a;
        }
        const std::filesystem::path file = contentRoot / "row.png";
        IMG_SavePNG(surface.get(), file.string().c_str());
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Uint32 At(const AtlasImage& image, int x) { return static_cast<const Uint32*>(image.pixels->pixels)[x]; }
};

TEST_F(AtlasImageTest, APictureComesInTheScreensChannelOrderAtItsOwnSize) {
    const AtlasImage image = AtlasImage::Decode(Png({{255, 0, 0, 255}, {0, 0, 255, 128}}), 1);
    ASSERT_TRUE(image.pixels);
    EXPECT_EQ(image.pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(image.pixels->w, 2);
    EXPECT_EQ(At(image, 0), 0xFFFF0000u);
    EXPECT_EQ(At(image, 1), 0x800000FFu);
}

TEST_F(AtlasImageTest, AShrunkPictureKeepsItsColoursBesideTransparentPixels) {
    // Half size: each pixel is the mean of two. Red beside clear stays red, half seen; blue stays blue.
    const AtlasImage image =
        AtlasImage::Decode(Png({{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 255, 255}, {0, 0, 255, 255}}), 0.5f);
    ASSERT_TRUE(image.pixels);
    EXPECT_EQ(image.pixels->w, 2);
    EXPECT_FLOAT_EQ(image.scaleX, 0.5f);
    EXPECT_EQ(At(image, 0), 0x80FF0000u);
    EXPECT_EQ(At(image, 1), 0xFF0000FFu);
}

TEST_F(AtlasImageTest, NoScaleBelowHalfAndNoPictureFromOtherBytes) {
    EXPECT_EQ(AtlasImage::Decode(Png({{1, 2, 3, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}, {1, 2, 3, 255}}), 0.1f).pixels->w,
              2);
    EXPECT_FALSE(AtlasImage::Decode("not a picture", 1).pixels);
}

} // namespace
} // namespace engine
