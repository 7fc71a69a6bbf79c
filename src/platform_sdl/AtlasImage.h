#pragma once

#include "platform_sdl/SdlHandles.h"

#include <string_view>

namespace engine {

/// An atlas picture decoded for the renderer: 32-bit pixels in the screen's channel order (so that
/// copying them takes the renderer's fast path), shrunk in place to `scale` of the file's size.
/// `pixels` views the first rows of `storage`, which owns the decoded buffer.
struct AtlasImage {
    SurfacePtr storage;
    SurfacePtr pixels;
    /// The pixels' size over the file's, across and down (rounding makes them differ a little).
    float scaleX = 1;
    float scaleY = 1;

    /// Below half size, a two-by-two sample would skip source pixels.
    static constexpr float kSmallestScale = 0.5f;

    /// Empty when the bytes are no picture SDL_image can read. `scale` is kept within
    /// [kSmallestScale, 1].
    static AtlasImage Decode(std::string_view bytes, float scale);
};

} // namespace engine
