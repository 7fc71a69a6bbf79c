#include "platform_sdl/FaceCache.h"

#include "platform_sdl/DropUnused.h"

namespace engine {

namespace {
std::size_t BytesOf(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
} // namespace

FaceCache::Face FaceCache::Get(std::uint64_t canvas, std::uint64_t look, int w, int h) {
    const auto found = _entries.find(canvas);
    if (found != _entries.end() && found->second.w == w && found->second.h == h) {
        Entry& entry = found->second;
        entry.used = true;
        if (entry.look == look) {
            return {entry.texture.get(), false};
        }
        entry.look = look;
        ++_composed;
        return {entry.texture.get(), true};
    }
    if (found != _entries.end()) {
        _bytes -= BytesOf(found->second.w, found->second.h);
        _entries.erase(found);
    }
    if (_bytes + BytesOf(w, h) > budgetBytes) {
        return {};
    }
    TexturePtr texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!texture) {
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    _bytes += BytesOf(w, h);
    Entry& entry = _entries[canvas];
    entry = {std::move(texture), look, w, h, true};
    ++_composed;
    return {entry.texture.get(), true};
}

void FaceCache::EndFrame() {
    DropUnused(_entries, [this](const Entry& entry) { _bytes -= BytesOf(entry.w, entry.h); });
}

} // namespace engine
