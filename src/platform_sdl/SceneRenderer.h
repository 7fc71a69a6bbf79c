#pragma once

#include "platform/Resources.h"
#include "platform/widgets/UiLayout.h"
#include "platform_sdl/SpriteDrawer.h"
#include "platform_sdl/TextCache.h"
#include "platform_sdl/WindowMetrics.h"

namespace engine {

class GameFont;
class Scene;
class SpriteLibrary;

/// Draws a frame of the scene: the table's sprites and world canvases by sorting order, then the
/// screen canvases over them. It only draws; presenting the frame is the caller's.
class SceneRenderer {
public:
    /// `font` may be null: labels then stay empty.
    SceneRenderer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites, GameFont* font);

    Color clearColor{38, 34, 30, 255};

    void Draw(Scene& scene, const WindowMetrics& metrics);
    TextCache& Text() { return _text; }

private:
    void DrawWorldSprite(const class SpriteRenderer& sprite, const Camera& camera);
    void DrawCanvas(const Canvas& canvas, const Camera& camera);
    void DrawNode(const UiNode& node);
    void SetClip(const Rect& clip);
    SDL_FRect ToPixels(const Rect& r) const { return {r.x * _scale, r.y * _scale, r.w * _scale, r.h * _scale}; }

    SDL_Renderer* _renderer;
    SpriteDrawer _sprites;
    TextCache _text;
    float _scale = 1;
    Rect _screen;
    Rect _clip;
};

} // namespace engine
