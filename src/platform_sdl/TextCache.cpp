#include "platform_sdl/TextCache.h"

#include "platform/Object.h"
#include "platform/widgets/Label.h"
#include "platform_sdl/DropUnused.h"

namespace engine {

TextTexture TextCache::Get(const Label& label, const LabelRasterKey& key) {
    if (_font == nullptr) {
        return {};
    }
    // Keyed by the label's slot and generation, so a new label in a reused slot starts afresh.
    Entry& entry = _entries[Ref<Label>(label).Pack()];
    entry.used = true;
    if (!enabled || entry.key != key) {
        entry.key = key;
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

void TextCache::EndFrame() { DropUnused(_entries); }

} // namespace engine
