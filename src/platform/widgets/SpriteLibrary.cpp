/*
 * Reads atlas indexes into a map keyed by atlas name and answers sprite lookups in two steps,
 * first the atlas and then the sprite's name in it. An atlas that fails to load is logged and left
 * out of the map, so a lookup of its sprites gives null instead of an error.
 */
#include "platform/widgets/SpriteLibrary.h"

#include "platform/Log.h"

namespace engine {

void SpriteLibrary::Load(const ResourceProvider& resources, std::span<const std::string_view> atlasNames) {
    for (std::string_view name : atlasNames) {
        const std::string path = "art/" + std::string(name) + ".json";
        std::optional<std::string> text = resources.Read(path);
        if (!text) {
            Log::Write("atlas index " + path + " is missing; its sprites draw as placeholders");
            continue;
        }
        SpriteAtlas::ParseResult parsed = SpriteAtlas::Parse(*text, path);
        if (!parsed.atlas) {
            Log::Write("atlas index " + parsed.error);
            continue;
        }
        Add(std::string(name), std::move(*parsed.atlas));
    }
}

const SpriteAtlas* SpriteLibrary::Atlas(std::string_view name) const {
    auto it = _atlases.find(name);
    return it != _atlases.end() ? &it->second : nullptr;
}

const SpriteRect* SpriteLibrary::Find(const Sprite& sprite) const {
    const SpriteAtlas* atlas = Atlas(sprite.atlas);
    return atlas != nullptr ? atlas->Find(sprite.name) : nullptr;
}

const SpriteRect* SpriteLibrary::FindOrReport(const Sprite& sprite) const {
    const SpriteRect* rect = Find(sprite);
    // The insert succeeds only for a description not reported before, so a sprite asked for in
    // every frame fills one log line.
    if (rect == nullptr && _reported.insert(sprite.Describe()).second) {
        Log::Write("sprite " + sprite.Describe() + " is missing; drawn as a placeholder");
    }
    return rect;
}

} // namespace engine
