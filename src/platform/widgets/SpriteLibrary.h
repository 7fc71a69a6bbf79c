#pragma once

#include "platform/Resources.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/SpriteAtlas.h"

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The game's picture atlases by name ("icons", "cards", "ui", "effects"), each read from
/// `art/NAME.json` under the content root. Needs no renderer, so game code and headless tests can ask
/// whether a sprite exists.
class SpriteLibrary {
public:
    static constexpr std::string_view kGameAtlases[] = {"icons", "cards", "ui", "effects"};

    /// Reads each atlas index; a missing or broken one is logged with its file and left out.
    void Load(const ResourceProvider& resources, std::span<const std::string_view> atlasNames = kGameAtlases);
    void Add(std::string name, SpriteAtlas atlas) { _atlases.insert_or_assign(std::move(name), std::move(atlas)); }

    const SpriteAtlas* Atlas(std::string_view name) const;
    const std::map<std::string, SpriteAtlas, std::less<>>& Atlases() const { return _atlases; }
    const SpriteRect* Find(const Sprite& sprite) const;
    /// Like Find, but logs a sprite that is missing, once per name.
    const SpriteRect* FindOrReport(const Sprite& sprite) const;

private:
    std::map<std::string, SpriteAtlas, std::less<>> _atlases;
    mutable std::set<std::string> _reported;
};

} // namespace engine
