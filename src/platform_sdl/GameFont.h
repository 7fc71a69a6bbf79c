#pragma once

#include "platform/Resources.h"

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

/// A font file held in memory (so it reads the same from a phone's packaged assets) and one of its faces.
struct FontFace {
    std::string bytes;
    int index = 0;
    /// For messages.
    std::string name;
};

/// The game's Chinese font, opened at each pixel size the labels need.
class GameFont {
public:
    static constexpr const char* kContentFont = "fonts/NotoSansSC-Game.otf";
    static constexpr const char* kSystemFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    /// The system collection's Simplified Chinese face; face 0 is the Japanese one.
    static constexpr int kSystemFontSimplifiedChineseFace = 2;

    /// The content's font, else the system's Noto Sans CJK; nothing (logged) when neither exists.
    static std::optional<FontFace> Find(const ResourceProvider& resources);

    explicit GameFont(FontFace face) : _face(std::move(face)) {}
    ~GameFont();
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    /// Null when the face cannot be opened (logged once).
    TTF_Font* AtSize(int pixels);
    /// A character's advance in pixels at that size.
    float Advance(int pixels, char32_t code);

private:
    struct Sized {
        TTF_Font* font = nullptr;
        std::unordered_map<char32_t, float> advances;
    };
    Sized* SizedFont(int pixels);

    FontFace _face;
    std::map<int, Sized> _sizes;
    bool _reported = false;
};

} // namespace engine
