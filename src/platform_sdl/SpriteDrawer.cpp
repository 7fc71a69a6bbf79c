#include "platform_sdl/SpriteDrawer.h"

#include "platform/Log.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform_sdl/AtlasImage.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

TexturePtr MakePlaceholder(SDL_Renderer* renderer) {
    constexpr int kSize = 4;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row
            // to the next, padding included.
            pixels[y * surface->pitch / 4 + x] = ((x + y) % 2 == 0) ? magenta : black;
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture) {
        // Nearest scaling keeps the squares sharp when the tiny texture is stretched over a large
        // rect.
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
    return texture;
}

SDL_Vertex Vertex(const SDL_FRect& dest, const SDL_Rect& source, int textureW, int textureH, float u, float v,
                  Color c) {
    return {{dest.x + dest.w * u, dest.y + dest.h * v},
            {c.r, c.g, c.b, c.a},
            {(static_cast<float>(source.x) + source.w * u) / textureW,
             (static_cast<float>(source.y) + source.h * v) / textureH}};
}

} // namespace

SpriteDrawer::SpriteDrawer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites)
    : _renderer(renderer), _resources(resources), _sprites(sprites), _placeholder(MakePlaceholder(renderer)) {}

float SpriteDrawer::ScaleToDraw(const SpriteRect& rect, Vec2 drawn) {
    const float needed =
        std::max(drawn.x / static_cast<float>(std::max(rect.w, 1)), drawn.y / static_cast<float>(std::max(rect.h, 1)));
    // In sixteenths, so that sizes a little apart share one load.
    return std::clamp(std::ceil(needed * 16) / 16, AtlasImage::kSmallestScale, 1.0f);
}

const SpriteDrawer::LoadedAtlas* SpriteDrawer::Atlas(const std::string& atlas, float scale) {
    auto it = _atlases.find(atlas);
    if (it == _atlases.end()) {
        it = _atlases.emplace(atlas, LoadedAtlas{}).first;
    } else if (!it->second.texture || it->second.scale >= scale) {
        return it->second.texture ? &it->second : nullptr;
    }
    LoadedAtlas& loaded = it->second;
    loaded.texture.reset(); // a larger load replaces it: never both at once
    loaded.scale = scale;
    if (const SpriteAtlas* index = _sprites.Atlas(atlas)) {
        const std::string path = "art/" + index->ImageFile();
        AtlasImage image;
        if (std::optional<std::string> bytes = _resources.Read(path)) {
            image = AtlasImage::Decode(*bytes, scale);
        } // the file's bytes are gone before the texture takes a copy of the pixels
        if (image.pixels) {
            loaded.texture.reset(SDL_CreateTextureFromSurface(_renderer, image.pixels.get()));
            loaded.scaleX = image.scaleX;
            loaded.scaleY = image.scaleY;
        }
        if (!loaded.texture) {
            Log::Write("atlas image " + path + " cannot be loaded: " + IMG_GetError());
        }
    }
    if (!loaded.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(loaded.texture.get(), SDL_BLENDMODE_BLEND);
    return &loaded;
}

void SpriteDrawer::Prepare(const Sprite& sprite, Vec2 drawn) {
    if (const SpriteRect* rect = sprite.Empty() ? nullptr : _sprites.Find(sprite)) { // a missing sprite needs no atlas
        Atlas(sprite.atlas, ScaleToDraw(*rect, drawn));
    }
}

void SpriteDrawer::Draw(const Sprite& sprite, Color color, const SDL_FRect& dest, FillMethod fill, float amount,
                        SDL_BlendMode blend) {
    if (amount <= 0 || dest.w <= 0 || dest.h <= 0) {
        return;
    }
    // A linear fill shows the left part (horizontal) or the bottom part (vertical) of the sprite.
    const float shownW = fill == FillMethod::Horizontal ? amount : 1;
    const float shownH = fill == FillMethod::Vertical ? amount : 1;
    const SDL_FRect shown{dest.x - origin.x, dest.y + dest.h * (1 - shownH) - origin.y, dest.w * shownW,
                          dest.h * shownH};
    if (sprite.Empty() && fill != FillMethod::Radial360) {
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_SetRenderDrawBlendMode(_renderer, blend);
        SDL_RenderFillRectF(_renderer, &shown);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 1, 1};
    const SpriteRect* rect = sprite.Empty() ? nullptr : _sprites.FindOrReport(sprite);
    if (const LoadedAtlas* atlas = rect ? Atlas(sprite.atlas, ScaleToDraw(*rect, {dest.w, dest.h})) : nullptr) {
        texture = atlas->texture.get();
        const auto scaled = [](int at, float scale) {
            return static_cast<int>(std::lround(static_cast<float>(at) * scale));
        };
        const int left = scaled(rect->x, atlas->scaleX);
        const int top = scaled(rect->y, atlas->scaleY);
        source = {left, top, scaled(rect->x + rect->w, atlas->scaleX) - left,
                  scaled(rect->y + rect->h, atlas->scaleY) - top};
    }
    if (texture == nullptr && !sprite.Empty()) {
        // The placeholder is drawn untinted, so it stands out whatever the colour.
        texture = _placeholder.get();
        color = {255, 255, 255, 255};
        SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
        source.x = source.y = 0;
    }
    if (fill == FillMethod::Radial360) {
        DrawRadial(texture, source, dest, color, amount);
        return;
    }
    if (texture == nullptr) {
        return;
    }
    const int partH = static_cast<int>(std::lround(source.h * shownH));
    const SDL_Rect part{source.x, source.y + source.h - partH, static_cast<int>(std::lround(source.w * shownW)), partH};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopyF(_renderer, texture, &part, &shown);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SpriteDrawer::DrawRadial(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, Color color,
                              float amount) {
    int textureW = 1;
    int textureH = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    }
    // A fan from the centre, clockwise from the top. The rect's corners are among its points, so
    // each triangle's outer edge lies along one side of the rect.
    const float end = amount * 2 * std::numbers::pi_v<float>;
    const float corner = std::atan2(dest.w, dest.h);
    const std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                                       2 * std::numbers::pi_v<float> - corner};
    std::vector<float> angles{0};
    for (float a : corners) {
        if (a < end) {
            angles.push_back(a);
        }
    }
    angles.push_back(end);
    auto boundary = [&](float angle) {
        // Direction (sin, -cos) points up at angle 0 and turns clockwise on the screen.
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        const float reachX = std::abs(dx) > 1e-6f ? dest.w / 2 / std::abs(dx) : INFINITY;
        const float reachY = std::abs(dy) > 1e-6f ? dest.h / 2 / std::abs(dy) : INFINITY;
        const float reach = std::min(reachX, reachY);
        return std::pair{0.5f + dx * reach / dest.w, 0.5f + dy * reach / dest.h};
    };
    std::vector<SDL_Vertex> vertices;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const auto [u0, v0] = boundary(angles[i]);
        const auto [u1, v1] = boundary(angles[i + 1]);
        vertices.push_back(Vertex(dest, source, textureW, textureH, 0.5f, 0.5f, color));
        vertices.push_back(Vertex(dest, source, textureW, textureH, u0, v0, color));
        vertices.push_back(Vertex(dest, source, textureW, textureH, u1, v1, color));
    }
    for (SDL_Vertex& vertex : vertices) {
        vertex.position.x -= origin.x;
        vertex.position.y -= origin.y;
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace engine
