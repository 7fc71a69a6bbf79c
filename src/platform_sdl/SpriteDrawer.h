#pragma once

#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform_sdl/SdlHandles.h"

#include <map>
#include <string>

namespace engine {

class SpriteLibrary;

/// Puts sprites on the screen from their atlas textures, which it loads on first use. An atlas is held
/// at the largest size any of its sprites has been drawn at (at least half its file's size): a
/// window that draws its pictures smaller than their files holds less, and a larger draw later loads
/// it again, larger. A sprite that is missing, or whose atlas image is, shows as a magenta and black
/// checker board.
class SpriteDrawer {
public:
    SpriteDrawer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites);

    /// Where the texture being drawn into lies on the screen (none: the screen itself). Callers give
    /// screen pixels and the shift comes last, so that a picture composed in a texture lands on the
    /// same pixels as drawn straight onto the screen.
    Vec2 origin{};

    /// Loads the sprite's atlas now, large enough to draw it at `drawn` pixels, if it is not loaded
    /// so yet: decoding an atlas briefly holds its pixels twice, better done before a frame's other
    /// textures are made.
    void Prepare(const Sprite& sprite, Vec2 drawn);

    /// Draws into `dest` (drawable pixels), tinted; an empty sprite is a plain rectangle of the colour.
    /// `blend` none replaces what is below, alpha included (the first layer of a composed picture).
    void Draw(const Sprite& sprite, Color color, const SDL_FRect& dest, FillMethod fill = FillMethod::None,
              float amount = 1, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

private:
    struct LoadedAtlas {
        TexturePtr texture; // none: its picture cannot be loaded, and is not tried again
        float scale = 0;    // as asked for; the texture's own size over the file's is below
        float scaleX = 1;
        float scaleY = 1;
    };

    /// The atlas loaded at `scale` of its file's size or more; none when it cannot be loaded.
    const LoadedAtlas* Atlas(const std::string& atlas, float scale);
    /// The scale of the atlas a sprite of `rect` needs to be drawn at `drawn` pixels.
    static float ScaleToDraw(const SpriteRect& rect, Vec2 drawn);
    void DrawRadial(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, Color color, float amount);

    SDL_Renderer* _renderer;
    const ResourceProvider& _resources;
    const SpriteLibrary& _sprites;
    std::map<std::string, LoadedAtlas, std::less<>> _atlases;
    TexturePtr _placeholder;
};

} // namespace engine
