#pragma once

#include "platform/LookHash.h"
#include "platform_sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

/// Card faces composed once: a world sprite and the canvas over it drawn into one texture at the size
/// they show on the screen, and drawn again only when their look changes (a number, the zoom...). Faces
/// that look alike (cards of one kind with the same numbers) share one texture, wherever they lie. A
/// look not drawn in a frame loses its texture, so only what is on the screen holds memory.
class FaceCache {
public:
    explicit FaceCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// Off, every part of every face is drawn in every frame (to measure what composing saves, or to
    /// compare with), and the faces composed are kept for when it is on again.
    bool enabled = true;
    /// Faces beyond this many bytes get no texture of their own: a table piled with more cards than a
    /// few screens can show would otherwise hold a picture of every one.
    std::size_t budgetBytes = 0;

    struct Face {
        /// The face's own texture; null for a shared face.
        SDL_Texture* texture = nullptr;
        /// The texture does not hold this look yet: draw the face into it.
        bool stale = true;
        /// Every pixel of the texture is opaque (known once it was composed): it can be copied onto
        /// the screen without blending, and it hides whatever lies under it.
        bool opaque = false;
        /// Past the budget: the face has no texture of its own and is composed for each draw, in the
        /// same way as the others, so that it looks the same.
        bool shared = false;
    };
    /// The texture of a face of this look, `w` x `h` pixels; null when none can be made.
    Face Get(std::uint64_t look, int w, int h);
    /// Whether a face of this look has been composed into its texture, this frame or before.
    bool IsComposed(std::uint64_t look) const;
    /// A texture of at least `w` x `h` pixels to compose a whole face in, before the part that shows
    /// is copied out; kept from face to face. Null when none can be made.
    SDL_Texture* Scratch(int w, int h);
    /// After composing a face of this look: whether every pixel came out opaque.
    void Composed(std::uint64_t look, bool opaque);
    /// Drops the faces that were not drawn since the last call.
    void EndFrame();
    /// Drops every face (the phone is short of memory); faces are composed again when drawn.
    void Clear() {
        _entries.clear();
        _scratch.reset();
        _scratchW = _scratchH = 0;
        _bytes = 0;
    }

    std::size_t ComposeCount() const { return _composed; }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }

private:
    struct Entry {
        TexturePtr texture;
        int w = 0;
        int h = 0;
        bool composed = false;
        bool opaque = false;
        bool used = false;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    TexturePtr _scratch;
    int _scratchW = 0;
    int _scratchH = 0;
    std::size_t _composed = 0;
    std::size_t _bytes = 0;
};

} // namespace engine
