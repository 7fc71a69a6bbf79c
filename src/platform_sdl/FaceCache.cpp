#include "platform_sdl/FaceCache.h"

namespace engine {

FaceCache::Face FaceCache::Get(std::uint64_t canvas, std::uint64_t look, int w, int h) {
    Entry& entry = _entries[canvas];
    entry.used = true;
    if (!entry.texture || entry.w != w || entry.h != h) {
        entry.texture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        entry.w = w;
        entry.h = h;
        if (!entry.texture) {
            _entries.erase(canvas);
            return {};
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } else if (entry.look == look) {
        return {entry.texture.get(), false};
    }
    entry.look = look;
    ++_composed;
    return {entry.texture.get(), true};
}

void FaceCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = _entries.erase(it);
        }
    }
}

} // namespace engine
