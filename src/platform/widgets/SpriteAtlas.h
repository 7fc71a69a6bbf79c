#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// A sprite's pixel rect in its atlas image (origin top-left).
struct SpriteRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// The name index of one atlas: `{"image":"NAME.png","sprites":[{"name":..,"x":..,"y":..,"w":..,"h":..}]}`.
class SpriteAtlas {
public:
    struct ParseResult;
    /// Reads the index; `source` names the file in the error message.
    static ParseResult Parse(std::string_view json, std::string_view source);

    /// The image file, relative to the index's folder.
    const std::string& ImageFile() const { return _image; }
    const SpriteRect* Find(std::string_view name) const;
    std::size_t Size() const { return _sprites.size(); }

private:
    std::string _image;
    std::unordered_map<std::string, SpriteRect> _sprites;
};

struct SpriteAtlas::ParseResult {
    std::optional<SpriteAtlas> atlas;
    std::string error;
};

} // namespace engine
