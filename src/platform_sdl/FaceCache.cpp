#include "platform_sdl/FaceCache.h"

#include "platform_sdl/DropUnused.h"

#include <algorithm>

namespace engine {

namespace {
std::size_t BytesOf(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

SDL_Texture* MakeTarget(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}
} // namespace

FaceCache::Face FaceCache::Get(std::uint64_t canvas, std::uint64_t look, int w, int h) {
    const auto found = _entries.find(canvas);
    if (found != _entries.end() && found->second.w == w && found->second.h == h) {
        Entry& entry = found->second;
        entry.used = true;
        if (entry.look == look) {
            return {entry.texture.get(), false, entry.opaque};
        }
        entry.look = look;
        entry.opaque = false;
        ++_composed;
        return {entry.texture.get(), true};
    }
    if (found != _entries.end()) {
        _bytes -= BytesOf(found->second.w, found->second.h);
        _entries.erase(found);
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
    Entry& entry = _entries[canvas];
    entry = {std::move(texture), look, w, h, false, true};
    ++_composed;
    return {entry.texture.get(), true};
}

SDL_Texture* FaceCache::Scratch(int w, int h) {
    if (w > _scratchW || h > _scratchH) {
        _scratchW = std::max(w, _scratchW);
        _scratchH = std::max(h, _scratchH);
        _scratch.reset(MakeTarget(_renderer, _scratchW, _scratchH));
    }
    return _scratch.get();
}

void FaceCache::SetOpaque(std::uint64_t canvas, bool opaque) {
    if (const auto found = _entries.find(canvas); found != _entries.end()) {
        found->second.opaque = opaque;
    }
}

void FaceCache::EndFrame() {
    // A frame drawn with the cache off looked at no face; the faces wait for the next frame on.
    if (!enabled) {
        return;
    }
    DropUnused(_entries, [this](const Entry& entry) { _bytes -= BytesOf(entry.w, entry.h); });
}

} // namespace engine
