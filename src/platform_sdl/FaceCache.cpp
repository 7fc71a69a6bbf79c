#include "platform_sdl/FaceCache.h"

#include "platform_sdl/DropUnused.h"

#include <algorithm>

namespace engine {

namespace {
std::size_t BytesOf(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

SDL_Texture* MakeTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}
} // namespace

FaceCache::Face FaceCache::Get(std::uint64_t look, int w, int h) {
    if (const auto found = _entries.find(look); found != _entries.end()) {
        Entry& entry = found->second;
        entry.used = true;
        return {entry.texture.get(), !entry.composed, entry.opaque};
    }
    if (_bytes + BytesOf(w, h) > budgetBytes) {
        ++_composed;
        return {nullptr, true, false, true};
    }
    TexturePtr texture(MakeTarget(_renderer, w, h));
    if (!texture) {
        return {};
    }
    _bytes += BytesOf(w, h);
    Entry& entry = _entries[look];
    entry = {std::move(texture), w, h, false, false, true};
    return {entry.texture.get(), true};
}

bool FaceCache::IsComposed(std::uint64_t look) const {
    const auto found = _entries.find(look);
    return found != _entries.end() && found->second.composed;
}

void FaceCache::Composed(std::uint64_t look, bool opaque) {
    if (const auto found = _entries.find(look); found != _entries.end()) {
        found->second.composed = true;
        found->second.opaque = opaque;
        ++_composed;
    }
}

SDL_Texture* FaceCache::Scratch(int w, int h) {
    // Each side only grows: 100 x 200 followed by 150 x 50 gives 150 x 200, so callers must use
    // just the part they asked for.
    if (w > _scratchW || h > _scratchH) {
        _scratchW = std::max(w, _scratchW);
        _scratchH = std::max(h, _scratchH);
        _scratch.reset(MakeTarget(_renderer, _scratchW, _scratchH));
    }
    return _scratch.get();
}

void FaceCache::EndFrame() {
    // A frame drawn with the cache off looked at no face; the faces wait for the next frame on.
    if (!enabled) {
        return;
    }
    DropUnused(_entries, [this](const Entry& entry) { _bytes -= BytesOf(entry.w, entry.h); });
}

} // namespace engine
