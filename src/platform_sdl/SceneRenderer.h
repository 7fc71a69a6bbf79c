#pragma once

#include "platform/Resources.h"
#include "platform/widgets/UiLayout.h"
#include "platform_sdl/FaceCache.h"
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
    FaceCache& Faces() { return _faces; }

private:
    Rect WorldSpriteRect(const class SpriteRenderer& sprite, const Camera& camera) const;
    void DrawWorldSprite(const class SpriteRenderer& sprite, const Camera& camera);
    /// A card: its frame and the face canvas over it, from the face cache; false when the pair cannot
    /// be composed (a see-through frame, a clipped part, or a part outside that overlaps one inside).
    bool DrawComposedFace(const class SpriteRenderer& frame, const Canvas& canvas, const Camera& camera);
    void DrawCanvas(const Canvas& canvas, const Camera& camera);
    void DrawNode(const UiNode& node);
    void DrawNodeParts(const UiNode& node);
    void AddNodeLook(const UiNode& node, LookHash& look) const;
    void SetClip(const Rect& clip);
    /// Drawable pixels, relative to the texture being composed into (the screen otherwise).
    SDL_FRect ToPixels(const Rect& r) const {
        return {r.x * _scale - _origin.x, r.y * _scale - _origin.y, r.w * _scale, r.h * _scale};
    }

    SDL_Renderer* _renderer;
    SpriteDrawer _sprites;
    TextCache _text;
    FaceCache _faces;
    std::vector<UiNode> _nodes;
    std::vector<const UiNode*> _inside;
    std::vector<const UiNode*> _outside;
    Vec2 _origin{};
    float _scale = 1;
    Rect _screen;
    Rect _clip;
};

} // namespace engine
