#include "DrawnCopies.h"

#include <dlfcn.h>

namespace bench {

namespace {

std::vector<DrawnCopy>* recording = nullptr;
int copiesIntoTextures = 0;

template <typename Function>
Function* Real(Function*, const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// True when the call is to be kept; a copy into a texture is only counted.
bool Keeps(SDL_Renderer* renderer) {
    if (recording == nullptr) {
        return false;
    }
    if (SDL_GetRenderTarget(renderer) != nullptr) {
        ++copiesIntoTextures;
        return false;
    }
    return true;
}

std::optional<SDL_Rect> ClipOf(SDL_Renderer* renderer) {
    if (!SDL_RenderIsClipEnabled(renderer)) {
        return std::nullopt;
    }
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    return clip;
}

void KeepTextureCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, SDL_FRect dest) {
    DrawnCopy copy;
    copy.texture = texture;
    copy.dest = dest;
    copy.clip = ClipOf(renderer);
    if (source != nullptr) {
        copy.source = *source;
    }
    SDL_GetTextureBlendMode(texture, &copy.blend);
    SDL_GetTextureColorMod(texture, &copy.color.r, &copy.color.g, &copy.color.b);
    SDL_GetTextureAlphaMod(texture, &copy.color.a);
    recording->push_back(std::move(copy));
}

void KeepFill(SDL_Renderer* renderer, SDL_FRect dest) {
    DrawnCopy fill;
    fill.dest = dest;
    fill.clip = ClipOf(renderer);
    SDL_GetRenderDrawBlendMode(renderer, &fill.blend);
    SDL_GetRenderDrawColor(renderer, &fill.color.r, &fill.color.g, &fill.color.b, &fill.color.a);
    recording->push_back(std::move(fill));
}

SDL_FRect Whole(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

SDL_FRect ToFloat(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

} // namespace

void RecordCopies(std::vector<DrawnCopy>& into) {
    recording = &into;
    copiesIntoTextures = 0;
}

int StopRecording() {
    recording = nullptr;
    return copiesIntoTextures;
}

void ReadyTextures::Prepare(const std::vector<DrawnCopy>& copies) {
    static const auto copy = Real(&SDL_RenderCopy, "SDL_RenderCopy");
    for (const DrawnCopy& drawn : copies) {
        if (drawn.texture == nullptr) {
            continue;
        }
        int w = 0;
        int h = 0;
        SDL_QueryTexture(drawn.texture, nullptr, nullptr, &w, &h);
        Ready& ready = _ready[drawn.texture];
        if (ready.texture && ready.w == w && ready.h == h) {
            continue;
        }
        ready = {
            w, h,
            engine::TexturePtr(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h))};
        // The same pixels: the blitter's speed depends on how many are clear or opaque.
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(drawn.texture, &blend);
        Uint8 r, g, b, a;
        SDL_GetTextureColorMod(drawn.texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(drawn.texture, &a);
        SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(drawn.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(drawn.texture, 255);
        SDL_SetRenderTarget(_renderer, ready.texture.get());
        copy(_renderer, drawn.texture, nullptr, nullptr);
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetTextureBlendMode(drawn.texture, blend);
        SDL_SetTextureColorMod(drawn.texture, r, g, b);
        SDL_SetTextureAlphaMod(drawn.texture, a);
    }
}

void ReadyTextures::Replay(const std::vector<DrawnCopy>& copies) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    std::optional<SDL_Rect> clip;
    for (const DrawnCopy& drawn : copies) {
        if (drawn.clip.has_value() != clip.has_value() || (clip && !SDL_RectEquals(&*clip, &*drawn.clip))) {
            clip = drawn.clip;
            SDL_RenderSetClipRect(_renderer, clip ? &*clip : nullptr);
        }
        SDL_Texture* texture = drawn.texture ? _ready[drawn.texture].texture.get() : nullptr;
        if (texture == nullptr) {
            SDL_SetRenderDrawBlendMode(_renderer, drawn.blend);
            SDL_SetRenderDrawColor(_renderer, drawn.color.r, drawn.color.g, drawn.color.b, drawn.color.a);
            SDL_RenderFillRectF(_renderer, &drawn.dest);
            continue;
        }
        SDL_SetTextureBlendMode(texture, drawn.blend);
        SDL_SetTextureColorMod(texture, drawn.color.r, drawn.color.g, drawn.color.b);
        SDL_SetTextureAlphaMod(texture, drawn.color.a);
        if (drawn.vertices.empty()) {
            SDL_RenderCopyF(_renderer, texture, drawn.source ? &*drawn.source : nullptr, &drawn.dest);
        } else {
            SDL_RenderGeometry(_renderer, texture, drawn.vertices.data(), static_cast<int>(drawn.vertices.size()),
                               nullptr, 0);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(_renderer);
}

} // namespace bench

// The game's calls come here first (this program's own definitions take the place of SDL's), are
// kept while recording, and go on to SDL.
extern "C" {

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* dest) {
    static const auto real = bench::Real(&SDL_RenderCopy, "SDL_RenderCopy");
    if (bench::Keeps(renderer)) {
        bench::KeepTextureCopy(renderer, texture, source, dest ? bench::ToFloat(*dest) : bench::Whole(renderer));
    }
    return real(renderer, texture, source, dest);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* dest) {
    static const auto real = bench::Real(&SDL_RenderCopyF, "SDL_RenderCopyF");
    if (bench::Keeps(renderer)) {
        bench::KeepTextureCopy(renderer, texture, source, dest ? *dest : bench::Whole(renderer));
    }
    return real(renderer, texture, source, dest);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto real = bench::Real(&SDL_RenderFillRect, "SDL_RenderFillRect");
    if (bench::Keeps(renderer)) {
        bench::KeepFill(renderer, rect ? bench::ToFloat(*rect) : bench::Whole(renderer));
    }
    return real(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    static const auto real = bench::Real(&SDL_RenderFillRectF, "SDL_RenderFillRectF");
    if (bench::Keeps(renderer)) {
        bench::KeepFill(renderer, rect ? *rect : bench::Whole(renderer));
    }
    return real(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
    static const auto real = bench::Real(&SDL_RenderGeometry, "SDL_RenderGeometry");
    if (bench::Keeps(renderer) && texture != nullptr && indices == nullptr) {
        bench::KeepTextureCopy(renderer, texture, nullptr, {});
        bench::recording->back().vertices.assign(vertices, vertices + count);
    }
    return real(renderer, texture, vertices, count, indices, indexCount);
}

} // extern "C"
