#include "platform_sdl/GameFont.h"

#include "platform/Log.h"
#include "platform_sdl/SdlContent.h"

namespace engine {

std::optional<FontFace> GameFont::Find(const ResourceProvider& resources) {
    if (std::optional<std::string> bytes = resources.Read(kContentFont)) {
        return FontFace{std::move(*bytes), 0, kContentFont};
    }
    if (std::optional<std::string> bytes = ReadAndClose(SDL_RWFromFile(kSystemFont, "rb"))) {
        return FontFace{std::move(*bytes), kSystemFontSimplifiedChineseFace, kSystemFont};
    }
    Log::Write(std::string("no font: neither content/") + kContentFont + " nor " + kSystemFont +
               " exists; labels stay empty");
    return std::nullopt;
}

GameFont::~GameFont() {
    // Runs before the members are destroyed, so the fonts close while their bytes still exist.
    // This must happen before SDL_ttf is shut down.
    for (auto& [pixels, sized] : _sizes) {
        if (sized.font != nullptr) {
            TTF_CloseFont(sized.font);
        }
    }
}

GameFont::Sized* GameFont::SizedFont(int pixels) {
    auto it = _sizes.find(pixels);
    if (it == _sizes.end()) {
        SDL_RWops* memory = SDL_RWFromConstMem(_face.bytes.data(), static_cast<int>(_face.bytes.size()));
        TTF_Font* font = TTF_OpenFontIndexRW(memory, 1, pixels, _face.index);
        if (font == nullptr && !_reported) {
            _reported = true;
            Log::Write("font " + _face.name + " face " + std::to_string(_face.index) +
                       " cannot be opened: " + TTF_GetError());
        }
        it = _sizes.emplace(pixels, Sized{font, {}}).first;
    }
    return it->second.font != nullptr ? &it->second : nullptr;
}

TTF_Font* GameFont::AtSize(int pixels) {
    Sized* sized = SizedFont(pixels);
    return sized != nullptr ? sized->font : nullptr;
}

float GameFont::Advance(int pixels, char32_t code) {
    Sized* sized = SizedFont(pixels);
    if (sized == nullptr) {
        return 0;
    }
    // A character whose metrics cannot be read keeps the 0 stored here and is not looked up again.
    auto [it, inserted] = sized->advances.try_emplace(code, 0.0f);
    if (inserted) {
        int advance = 0;
        if (TTF_GlyphMetrics32(sized->font, code, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
            it->second = static_cast<float>(advance);
        }
    }
    return it->second;
}

} // namespace engine
