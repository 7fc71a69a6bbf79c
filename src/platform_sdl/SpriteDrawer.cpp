/*
 * Draws sprites as rectangles, linear fills or radial fans, taking their pixels from atlas
 * textures that are loaded once and kept by name. Draw settles the shown part, the texture and the
 * source rect, then either copies a rectangle itself or hands over to DrawRadial, which builds
 * triangles. Both take positions in screen pixels and subtract origin. Draw puts the blend modes
 * back to plain blending after each use, because the renderer and the textures are shared between
 * calls.
 */
#include "platform_sdl/SpriteDrawer.h"

#include "platform/Log.h"
#include "platform/widgets/SpriteLibrary.h"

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

SDL_Vertex Vertex(const SDL_FRect& dest, const SDL_Rect& source, int textureW, int textureH, float u, float v, Color c) {
    return {{dest.x + dest.w * u, dest.y + dest.h * v},
            {c.r, c.g, c.b, c.a},
            {(static_cast<float>(source.x) + source.w * u) / textureW, (static_cast<float>(source.y) + source.h * v) / textureH}};
}

} // namespace

SpriteDrawer::SpriteDrawer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites)
    : _renderer(renderer), _resources(resources), _sprites(sprites), _placeholder(MakePlaceholder(renderer)) {}

// Returns the atlas's texture, or null when it has none. A failed load is stored as a null entry
// too, so the file is read and the failure logged only once for each name.
SDL_Texture* SpriteDrawer::AtlasTexture(const std::string& atlas) {
    auto it = _atlases.find(atlas);
    if (it != _atlases.end()) {
        return it->second.get();
    }
    TexturePtr texture;
    if (const SpriteAtlas* index = _sprites.Atlas(atlas)) {
        const std::string path = "art/" + index->ImageFile();
        SurfacePtr image;
        if (std::optional<std::string> bytes = _resources.Read(path)) {
            // The stream reads straight from the string's memory without copying it, so the bytes
            // must live until decoding ends. The final 1 lets the loader close the stream.
            image.reset(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        } // the file's bytes are gone before the texture takes a copy of the pixels
        if (image) {
            texture.reset(SDL_CreateTextureFromSurface(_renderer, image.get()));
        }
        if (!texture) {
            Log::Write("atlas image " + path + " cannot be loaded: " + IMG_GetError());
        }
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return _atlases.emplace(atlas, std::move(texture)).first->second.get();
}

void SpriteDrawer::Prepare(const Sprite& sprite) {
    if (!sprite.Empty() && _sprites.Has(sprite)) { // as drawing would: a missing sprite needs no atlas
        AtlasTexture(sprite.atlas);
    }
}

void SpriteDrawer::Draw(const Sprite& sprite, Color color, const SDL_FRect& dest, FillMethod fill, float amount,
                        SDL_BlendMode blend) {
    // Besides skipping invisible work, this keeps zero sizes away from DrawRadial, whose boundary
    // divides by the width and height.
    if (amount <= 0 || dest.w <= 0 || dest.h <= 0) {
        return;
    }
    // A linear fill shows the left part (horizontal) or the bottom part (vertical) of the sprite.
    const float shownW = fill == FillMethod::Horizontal ? amount : 1;
    const float shownH = fill == FillMethod::Vertical ? amount : 1;
    // A vertical fill moves the top edge down so that the bottom stays in place: with dest.y 100,
    // height 80 and amount 0.25, the strip starts at 160 and is 20 high.
    const SDL_FRect shown{dest.x - origin.x, dest.y + dest.h * (1 - shownH) - origin.y, dest.w * shownW, dest.h * shownH};
    // An empty sprite with a radial fill goes on instead, and reaches DrawRadial with a null
    // texture as a fan of plain colour.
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
    if (rect != nullptr) {
        texture = AtlasTexture(sprite.atlas);
        source = {rect->x, rect->y, rect->w, rect->h};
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
    // The source is cut to the same share as the destination, in whole texels and measured from
    // the bottom: a source 40 high at 0.25 gives 10 rows starting at source.y + 30.
    const int partH = static_cast<int>(std::lround(source.h * shownH));
    const SDL_Rect part{source.x, source.y + source.h - partH, static_cast<int>(std::lround(source.w * shownW)), partH};
    // All sprites of an atlas share this texture, so tint and alpha are set anew for each copy;
    // otherwise the last sprite's colour would carry over.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopyF(_renderer, texture, &part, &shown);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SpriteDrawer::DrawRadial(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, Color color, float amount) {
    // Without a texture the size stays 1 by 1, which keeps the division in Vertex valid.
    int textureW = 1;
    int textureH = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    }
    // A fan from the centre, clockwise from the top. The rect's corners are among its points, so
    // each triangle's outer edge lies along one side of the rect.
    const float end = amount * 2 * std::numbers::pi_v<float>;
    // The angle from straight up to the top right corner; the other three follow by symmetry. In a
    // square they lie at 45, 135, 225 and 315 degrees.
    const float corner = std::atan2(dest.w, dest.h);
    const std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner,
                                       std::numbers::pi_v<float> + corner, 2 * std::numbers::pi_v<float> - corner};
    // The corners are in rising order, so the list stays sorted. In a square with amount 0.5 it
    // holds 0, 45, 135 and 180 degrees, which makes three triangles.
    std::vector<float> angles{0};
    for (float a : corners) {
        if (a < end) {
            angles.push_back(a);
        }
    }
    angles.push_back(end);
    // Follows the direction from the centre to the nearer side and returns the point as fractions
    // of the rect. In a 100 by 100 rect at 45 degrees the reach is about 70.7, giving (1, 0), the
    // top right corner.
    auto boundary = [&](float angle) {
        // Direction (sin, -cos) points up at angle 0 and turns clockwise on the screen.
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        // A direction parallel to a pair of sides never meets them; infinity lets the other
        // distance win in the min below.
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
    // Only the positions are shifted; the texture coordinates do not depend on where the target
    // lies.
    for (SDL_Vertex& vertex : vertices) {
        vertex.position.x -= origin.x;
        vertex.position.y -= origin.y;
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace engine
