#pragma once

#include "platform_sdl/SdlHandles.h"
#include "platform_sdl/TextRasterizer.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class GameFont;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

/// Rasterised texts as textures, one for each look (the text, size, colour, wrap width...): labels that
/// look the same share it, so a table of many cards holds each name and number once. A look that no
/// label drew in a frame loses its texture.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, GameFont* font) : _renderer(renderer), _font(font) {}

    /// Off, every label is rasterised each time it is drawn (to measure what the cache saves).
    bool enabled = true;

    /// Nothing when the key shows no text.
    TextTexture Get(const LabelRasterKey& key);
    /// Drops the textures of looks that were not drawn since the last call.
    void EndFrame();
    /// Drops every texture (the phone is short of memory); labels are rasterised again when drawn.
    void Clear() {
        _entries.clear();
        ++_generation;
    }
    /// Counts the Clear calls: a picture composed from these textures is composed again after one, so
    /// that nothing keeps what was meant to be dropped.
    std::uint64_t Generation() const { return _generation; }

    std::size_t RasterizeCount() const { return _rasterized; }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int w = 0;
        int h = 0;
        bool used = false;
    };

    SDL_Renderer* _renderer;
    GameFont* _font;
    std::unordered_map<LabelRasterKey, Entry, LabelRasterKey::Hash> _entries;
    std::size_t _rasterized = 0;
    std::uint64_t _generation = 0;
};

} // namespace engine
