#pragma once

#include "platform_sdl/LookHash.h"
#include "platform_sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

/// Card faces composed once: a world sprite and the canvas over it drawn into one texture at the size
/// they show on the screen, and drawn again only when their look changes (a number, the zoom...). A face
/// not drawn in a frame loses its texture, so only what is on the screen holds memory.
class FaceCache {
public:
    explicit FaceCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// Off, every part of every face is drawn in every frame (to measure what composing saves).
    bool enabled = true;
    /// Faces beyond this many bytes get no texture and are drawn part by part: a table piled with more
    /// cards than a few screens can show would otherwise hold a picture of every one.
    std::size_t budgetBytes = 0;

    struct Face {
        SDL_Texture* texture = nullptr;
        /// The texture does not hold this look yet: draw the face into it.
        bool stale = true;
    };
    /// The face texture of a canvas (by its packed Ref), `w` x `h` pixels; null when none can be made
    /// or the budget is spent.
    Face Get(std::uint64_t canvas, std::uint64_t look, int w, int h);
    /// Drops the faces that were not drawn since the last call.
    void EndFrame();
    /// Drops every face (the phone is short of memory); faces are composed again when drawn.
    void Clear() {
        _entries.clear();
        _bytes = 0;
    }

    std::size_t ComposeCount() const { return _composed; }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t look = 0;
        int w = 0;
        int h = 0;
        bool used = false;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::size_t _composed = 0;
    std::size_t _bytes = 0;
};

} // namespace engine
