#pragma once

#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/widgets/UiLayout.h"
#include "platform/widgets/WorldDrawList.h"
#include "platform_sdl/FaceCache.h"
#include "platform_sdl/FaceCovers.h"
#include "platform_sdl/SpriteDrawer.h"
#include "platform_sdl/TextCache.h"
#include "platform_sdl/WindowMetrics.h"

#include <array>

namespace engine {

class GameFont;
class Scene;
class SpriteLibrary;

/// Draws a frame of the scene: the table's sprites and world canvases by sorting order, then the
/// screen canvases over them. It only draws; presenting the frame is the caller's.
class SceneRenderer {
public:
    /// `font` may be null: labels then stay empty.
    SceneRenderer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites,
                  GameFont* font);

    Color clearColor{38, 34, 30, 255};

    void Draw(Scene& scene, const WindowMetrics& metrics);
    TextCache& Text() { return _text; }
    FaceCache& Faces() { return _faces; }

private:
    /// A card: its frame and the face canvas over it, composed into one texture of the face cache.
    struct FacePlan {
        const class SpriteRenderer* frame = nullptr;
        const Canvas* canvas = nullptr;
        /// Where the frame's upper left corner falls on the screen, in pixels with their fractions.
        Vec2 origin;
        /// Where the face goes on the screen: the frame's size in whole pixels at the nearest pixel.
        Rect box;
        /// The part of the box that shows: the rest lies under opaque faces drawn later.
        Rect shown;
        std::uint64_t look = 0;
        /// Ranges of _parts: those drawn into the texture, and those outside the frame, drawn after it.
        std::pair<std::size_t, std::size_t> partsInside;
        std::pair<std::size_t, std::size_t> partsOutside;
        FaceCache::Face face;
    };
    static constexpr std::size_t kNoPlan = static_cast<std::size_t>(-1);

    Rect WorldSpriteRect(const class SpriteRenderer& sprite, const Camera& camera) const;
    void DrawWorldSprite(const class SpriteRenderer& sprite, const Camera& camera);
    /// Plans every card whose frame and face can be composed, then hands out their textures.
    void PlanFaces(const std::vector<WorldDrawItem>& items, const Camera& camera);
    /// False when the pair cannot be composed (a see-through frame, a clipped part, or a part outside
    /// that overlaps one inside): it is then drawn part by part.
    bool PlanFace(const class SpriteRenderer& frame, const Canvas& canvas, const Camera& camera);
    void TakeFaceTexture(FacePlan& plan);
    /// A part's place and size relative to its face's origin, as the look counts them.
    static std::array<long, 4> RelativePlace(const Rect& rect, Vec2 origin);
    /// False when no texture could be made for the face: it is then drawn part by part.
    bool DrawPlannedFace(FacePlan& plan);
    /// The texture to draw the face from; null when none could be made.
    SDL_Texture* ComposeFace(FacePlan& plan);
    /// Where the part that shows lies in the whole face.
    static SDL_Rect ShownPart(const FacePlan& plan);
    /// Whether every pixel of `area` of the render target is opaque.
    bool IsOpaque(const SDL_Rect& area);
    void DrawCanvas(const Canvas& canvas, const Camera& camera);
    void DrawNode(const UiNode& node);
    void DrawNodeParts(const UiNode& node);
    void AddNodeLook(const UiNode& node, LookHash& look) const;
    /// Loads the atlases of a part's pictures while the face is planned, before the frame's face
    /// textures are made.
    void PrepareNodeSprites(const UiNode& node);
    void SetClip(const Rect& clip);
    /// Drawable pixels of the screen.
    SDL_FRect ToPixels(const Rect& r) const { return {r.x * _scale, r.y * _scale, r.w * _scale, r.h * _scale}; }

    SDL_Renderer* _renderer;
    SpriteDrawer _sprites;
    TextCache _text;
    FaceCache _faces;
    FaceCovers _covers;
    std::vector<FacePlan> _plans;
    /// For each item of the draw list, its plan's index, or kNoPlan.
    std::vector<std::size_t> _planOf;
    std::vector<UiNode> _nodes;
    /// Indices into _nodes of the parts of planned faces.
    std::vector<std::size_t> _parts;
    std::vector<std::size_t> _outsideScratch;
    std::vector<Uint32> _readBack;
    float _scale = 1;
    Rect _screen;
    Rect _clip;
};

} // namespace engine
