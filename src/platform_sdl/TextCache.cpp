#include "platform_sdl/TextCache.h"

#include "platform_sdl/DropUnused.h"

namespace engine {

TextTexture TextCache::Get(const LabelRasterKey& key) {
    if (_font == nullptr) {
        return {};
    }
    // A look without visible text gets an entry as well, so its empty result is remembered.
    auto [found, made] = _entries.try_emplace(key);
    Entry& entry = found->second;
    entry.used = true;
    if (!enabled || made) {
        entry.texture.reset();
        if (SurfacePtr surface = RasterizeLabel(*_font, key)) {
            entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
            entry.w = surface->w;
            entry.h = surface->h;
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        ++_rasterized;
    }
    return {entry.texture.get(), entry.w, entry.h};
}

void TextCache::EndFrame() {
    DropUnused(_entries);
}

} // namespace engine
