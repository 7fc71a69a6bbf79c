/*
 * Reads a sprite atlas description from JSON and looks up its rects by name. Parse checks each
 * value before using it and stops at the first problem, returning a message and no atlas, so a
 * partly read one never gets out.
 */
#include "platform/widgets/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string Problem(std::string_view source, std::string_view what) {
    return std::string(source) + ": " + std::string(what);
}

} // namespace

SpriteAtlas::ParseResult SpriteAtlas::Parse(std::string_view json, std::string_view source) {
    // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return {std::nullopt, Problem(source, "not a JSON object")};
    }
    // The contains test has to come first, since indexing a const JSON object with a missing key
    // is undefined.
    if (!root.contains("image") || !root["image"].is_string()) {
        return {std::nullopt, Problem(source, "\"image\" must be a file name")};
    }
    if (!root.contains("sprites") || !root["sprites"].is_array()) {
        return {std::nullopt, Problem(source, "\"sprites\" must be a list")};
    }
    SpriteAtlas atlas;
    atlas._image = root["image"].get<std::string>();
    const auto& sprites = root["sprites"];
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& entry = sprites[i];
        const std::string where = "sprite " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            return {std::nullopt, Problem(source, where + " has no name")};
        }
        SpriteRect rect;
        // Pairs each key with the field it fills, so the four share one check. A fourth sprite
        // without a width is reported as: sprite 3 needs an integer "w".
        for (auto [key, field] : {std::pair{"x", &rect.x}, {"y", &rect.y}, {"w", &rect.w}, {"h", &rect.h}}) {
            if (!entry.contains(key) || !entry[key].is_number_integer()) {
                return {std::nullopt, Problem(source, where + " needs an integer \"" + key + "\"")};
            }
            *field = entry[key].get<int>();
        }
        if (rect.w <= 0 || rect.h <= 0) {
            return {std::nullopt, Problem(source, where + " has an empty rect")};
        }
        // A repeated name replaces the earlier rect without an error.
        atlas._sprites[entry["name"].get<std::string>()] = rect;
    }
    return {std::move(atlas), {}};
}

// Returns null for an unknown name. The pointer leads into the atlas's own table, so it must not
// be used after the atlas is gone.
const SpriteRect* SpriteAtlas::Find(std::string_view name) const {
    auto it = _sprites.find(std::string(name));
    return it != _sprites.end() ? &it->second : nullptr;
}

} // namespace engine
