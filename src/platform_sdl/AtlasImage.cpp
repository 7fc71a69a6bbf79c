#include "platform_sdl/AtlasImage.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// PNG pictures decode as RGBA bytes (ABGR8888); the screen and the composed faces are ARGB8888.
void SwapRedAndBlue(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

struct Sample {
    int first = 0;
    int second = 0;
    float weight = 0; // of `second`
};

/// Where output pixel i of `to` samples a line of `from` pixels, centre on centre.
std::vector<Sample> Samples(int from, int to) {
    std::vector<Sample> samples(static_cast<std::size_t>(to));
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float at = std::max(0.0f, (static_cast<float>(i) + 0.5f) * step - 0.5f);
        const int first = std::min(static_cast<int>(at), from - 1);
        samples[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                                std::clamp(at - static_cast<float>(first), 0.0f, 1.0f)};
    }
    return samples;
}

/// Bilinear shrink of 32-bit pixels into the first w×h pixels of the same buffer, rows packed. Each
/// output pixel reads only pixels at or after the place it is written to (output row y reads source
/// rows from y on, column x from x on), so nothing is overwritten before it is read. Colours are
/// weighted by their alpha, so that the transparent pixels around a sprite do not darken its edge.
void ShrinkInPlace(SDL_Surface& surface, int w, int h) {
    const std::vector<Sample> columns = Samples(surface.w, w);
    const std::vector<Sample> rows = Samples(surface.h, h);
    const auto* source = static_cast<const Uint8*>(surface.pixels);
    auto* out = static_cast<Uint32*>(surface.pixels);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(source + static_cast<std::ptrdiff_t>(y) * surface.pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        const Sample& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x) {
            const Sample& column = columns[static_cast<std::size_t>(x)];
            const Uint32 corners[4] = {pixel(column.first, row.first), pixel(column.second, row.first),
                                       pixel(column.first, row.second), pixel(column.second, row.second)};
            const float weights[4] = {(1 - column.weight) * (1 - row.weight), column.weight * (1 - row.weight),
                                      (1 - column.weight) * row.weight, column.weight * row.weight};
            float alpha = 0;
            float channels[3] = {0, 0, 0};
            for (int c = 0; c < 4; ++c) {
                const float a = weights[c] * static_cast<float>(corners[c] >> 24);
                alpha += a;
                for (int k = 0; k < 3; ++k) {
                    channels[k] += a * static_cast<float>((corners[c] >> (16 - 8 * k)) & 0xFFu);
                }
            }
            Uint32 value = static_cast<Uint32>(std::lround(alpha)) << 24;
            for (int k = 0; k < 3; ++k) {
                const float channel = alpha > 0 ? channels[k] / alpha : 0;
                value |= static_cast<Uint32>(std::clamp(std::lround(channel), 0l, 255l)) << (16 - 8 * k);
            }
            out[static_cast<std::ptrdiff_t>(y) * w + x] = value;
        }
    }
}

} // namespace

AtlasImage AtlasImage::Decode(std::string_view bytes, float scale) {
    AtlasImage image;
    image.storage.reset(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!image.storage) {
        return {};
    }
    if (image.storage->format->format == SDL_PIXELFORMAT_ABGR8888) {
        SwapRedAndBlue(*image.storage);
    } else if (image.storage->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // A palette picture (the web build's) is a quarter of the converted size: the copy costs little.
        image.storage.reset(SDL_ConvertSurfaceFormat(image.storage.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!image.storage) {
            return {};
        }
    }
    SDL_Surface& decoded = *image.storage;
    scale = std::clamp(scale, kSmallestScale, 1.0f);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(decoded.w) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(decoded.h) * scale)));
    image.scaleX = static_cast<float>(w) / static_cast<float>(decoded.w);
    image.scaleY = static_cast<float>(h) / static_cast<float>(decoded.h);
    int pitch = decoded.pitch;
    if (w < decoded.w || h < decoded.h) {
        ShrinkInPlace(decoded, w, h);
        pitch = w * 4;
    }
    image.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(decoded.pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!image.pixels) {
        return {};
    }
    return image;
}

} // namespace engine
