#include "platform_sdl/SceneRenderer.h"

#include "platform/Scene.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/SpriteRenderer.h"
#include "platform/widgets/WorldDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace {

// Composed faces may hold as many pixels as this many screens; the faces on top come first. A texture
// holds a whole face, and faces that look alike share one, so a table of cards of a few kinds needs a
// fraction of a screen; this leaves room for some 500 cards that all look different.
constexpr double kFaceBudgetScreens = 4;

/// Whether the canvas belongs to the frame: the frame's object is the nearest one at or above the
/// canvas that carries a sprite.
bool IsFaceOf(const Canvas& canvas, const SpriteRenderer& frame) {
    for (const GameObject* object = &canvas.gameObject(); object != nullptr; object = object->Parent()) {
        if (const auto* sprite = object->GetComponent<SpriteRenderer>()) {
            return sprite == &frame;
        }
    }
    return false;
}

/// The component as a `T`, or null; cheaper than a dynamic_cast for a class nothing derives from, and
/// these are asked for every part of every card in every frame.
template <class T>
requires std::is_final_v<T>
const T* As(const Component* component) {
    return typeid(*component) == typeid(T) ? static_cast<const T*>(component) : nullptr;
}

bool HasParts(const UiNode& node) {
    return std::any_of(
        node.object->Components().begin(), node.object->Components().end(), [](const Component* component) {
            return component->Enabled() && (As<Image>(component) != nullptr || As<Label>(component) != nullptr);
        });
}

Color Multiply(Color a, Color b) {
    auto channel = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x * y / 255); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

float AlignedStart(float start, float room, float size, int alignment) {
    // alignment: 0 start, 1 middle, 2 end.
    return start + (room - size) * static_cast<float>(alignment) / 2;
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const ResourceProvider& resources, const SpriteLibrary& sprites,
                             GameFont* font)
    : _renderer(renderer), _sprites(renderer, resources, sprites), _text(renderer, font), _faces(renderer) {}

void SceneRenderer::Draw(Scene& scene, const WindowMetrics& metrics) {
    _scale = metrics.PixelsPerLogical();
    _faces.budgetBytes = static_cast<std::size_t>(metrics.pixels.x * metrics.pixels.y * 4 * kFaceBudgetScreens);
    const Camera& camera = scene.GetCamera();
    _screen = {0, 0, camera.ScreenSize().x, camera.ScreenSize().y};
    _clip = _screen;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);

    const std::vector<WorldDrawItem> items = BuildWorldDrawList(scene);
    PlanFaces(items, camera);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const WorldDrawItem& item = items[i];
        if (_planOf[i] != kNoPlan && DrawPlannedFace(_plans[_planOf[i]])) {
            ++i; // the face canvas that follows its frame is drawn with it
            continue;
        }
        if (item.sprite != nullptr) {
            DrawWorldSprite(*item.sprite, camera);
        } else {
            DrawCanvas(*item.canvas, camera);
        }
    }
    for (const Canvas* canvas : CollectCanvases(scene, CanvasSpace::Screen)) {
        DrawCanvas(*canvas, camera);
    }
    SetClip(_screen);
    _text.EndFrame();
    _faces.EndFrame();
}

Rect SceneRenderer::WorldSpriteRect(const SpriteRenderer& sprite, const Camera& camera) const {
    const GameObject& object = sprite.gameObject();
    const Vec3 scale = object.GetLossyScale();
    const float pixelsPerUnit = camera.PixelsPerUnit();
    const Vec2 size{sprite.size.x * scale.x * pixelsPerUnit, sprite.size.y * scale.y * pixelsPerUnit};
    const Vec2 centre = camera.WorldToScreen(object.GetPosition());
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void SceneRenderer::DrawWorldSprite(const SpriteRenderer& sprite, const Camera& camera) {
    const Rect rect = WorldSpriteRect(sprite, camera);
    if (rect.Intersect(_screen).Empty()) {
        return;
    }
    _sprites.Draw(sprite.sprite, sprite.color, ToPixels(rect));
}

void SceneRenderer::PlanFaces(const std::vector<WorldDrawItem>& items, const Camera& camera) {
    _plans.clear();
    _planOf.assign(items.size(), kNoPlan);
    _nodes.clear();
    _parts.clear();
    if (!_faces.enabled) {
        return;
    }
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        const SpriteRenderer* frame = items[i].sprite;
        const Canvas* canvas = items[i + 1].canvas;
        if (frame != nullptr && canvas != nullptr && IsFaceOf(*canvas, *frame) && PlanFace(*frame, *canvas, camera)) {
            _planOf[i] = _plans.size() - 1;
        }
    }
    // From the top of the table down, so that each face knows which opaque faces lie over it, and the
    // faces on top have the first claim on the budget.
    _covers.Clear();
    for (auto plan = _plans.rbegin(); plan != _plans.rend(); ++plan) {
        TakeFaceTexture(*plan);
    }
}

bool SceneRenderer::PlanFace(const SpriteRenderer& frame, const Canvas& canvas, const Camera& camera) {
    if (frame.color.a != 255) {
        return false; // its see-through parts would take the face's parts with them
    }
    const SDL_FRect framePixels = ToPixels(WorldSpriteRect(frame, camera));
    // The face is composed at its size in whole pixels with everything in it at its place relative to
    // the frame, and put on the screen at the nearest whole pixel: moving the card, by a fraction of a
    // pixel or by many, leaves its look as it was.
    const int w = static_cast<int>(std::lround(framePixels.w));
    const int h = static_cast<int>(std::lround(framePixels.h));
    if (w <= 0 || h <= 0) {
        return false;
    }
    const Vec2 origin{framePixels.x, framePixels.y};
    FacePlan plan;
    plan.frame = &frame;
    plan.canvas = &canvas;
    plan.origin = origin;
    plan.box = {std::floor(origin.x), std::floor(origin.y), static_cast<float>(w), static_cast<float>(h)};
    const Rect area{origin.x, origin.y, static_cast<float>(w), static_cast<float>(h)};
    const std::size_t firstNode = _nodes.size();
    const std::size_t firstPart = _parts.size();
    const auto abandon = [&] {
        _nodes.resize(firstNode);
        _parts.resize(firstPart);
        return false;
    };
    WalkCanvas(canvas, camera, [this](const UiNode& node) { _nodes.push_back(node); });
    // The parts inside come first in _parts, then those outside the frame (drawn after the face).
    std::vector<std::size_t>& outside = _outsideScratch;
    outside.clear();
    LookHash look;
    look.Add(_text.Generation());
    look.Add(frame.sprite.Describe());
    look.Add(frame.color);
    look.Add(std::array{w, h});
    for (std::size_t n = firstNode; n < _nodes.size(); ++n) {
        const UiNode& node = _nodes[n];
        if (!HasParts(node)) {
            continue;
        }
        if (!(node.clip == _screen)) {
            return abandon();
        }
        const SDL_FRect pixels = ToPixels(node.rect);
        const Rect rect{pixels.x, pixels.y, pixels.w, pixels.h};
        if (!(rect.Intersect(area) == rect)) {
            outside.push_back(n);
            continue;
        }
        for (const std::size_t before : outside) {
            const SDL_FRect other = ToPixels(_nodes[before].rect);
            if (!Rect{other.x, other.y, other.w, other.h}.Intersect(rect).Empty()) {
                return abandon(); // drawn after the face, it would cover this part instead of lying under it
            }
        }
        _parts.push_back(n);
        look.Add(RelativePlace(rect, origin));
        AddNodeLook(node, look);
        PrepareNodeSprites(node);
    }
    _sprites.Prepare(frame.sprite, {static_cast<float>(w), static_cast<float>(h)});
    plan.partsInside = {firstPart, _parts.size()};
    _parts.insert(_parts.end(), outside.begin(), outside.end());
    plan.partsOutside = {plan.partsInside.second, _parts.size()};
    plan.look = look.Value();
    _plans.push_back(plan);
    return true;
}

std::array<long, 4> SceneRenderer::RelativePlace(const Rect& rect, Vec2 origin) {
    // In 64ths of a pixel, so that the rounding of a card's place on the screen does not count.
    constexpr float kSteps = 64;
    return {std::lround((rect.x - origin.x) * kSteps), std::lround((rect.y - origin.y) * kSteps),
            std::lround(rect.w * kSteps), std::lround(rect.h * kSteps)};
}

void SceneRenderer::TakeFaceTexture(FacePlan& plan) {
    const SDL_FRect screenPixels = ToPixels(_screen);
    if (plan.box.Intersect({screenPixels.x, screenPixels.y, screenPixels.w, screenPixels.h}).Empty()) {
        return;
    }
    plan.shown = _covers.Showing(plan.box);
    if (plan.shown.Empty()) {
        return;
    }
    // What lies over the face decides only which part of it is copied to the screen, not its look.
    plan.face = _faces.Get(plan.look, static_cast<int>(plan.box.w), static_cast<int>(plan.box.h));
    if (plan.face.texture != nullptr && !plan.face.shared && !plan.face.stale && plan.face.opaque) {
        // What it does not show itself lies under covers already counted.
        _covers.Add(plan.box);
    }
}

bool SceneRenderer::DrawPlannedFace(FacePlan& plan) {
    if (!plan.shown.Empty()) {
        // A face that looks like one drawn before it in this frame shares the texture composed for that one.
        if (plan.face.stale && !plan.face.shared && _faces.IsComposed(plan.look)) {
            plan.face.stale = false;
            plan.face.opaque = _faces.Get(plan.look, static_cast<int>(plan.box.w), static_cast<int>(plan.box.h)).opaque;
        }
        SDL_Texture* texture = plan.face.stale ? ComposeFace(plan) : plan.face.texture;
        if (texture == nullptr) {
            return false;
        }
        const SDL_Rect part = ShownPart(plan);
        const SDL_Rect at{static_cast<int>(plan.shown.x), static_cast<int>(plan.shown.y), part.w, part.h};
        SDL_SetTextureBlendMode(texture, plan.face.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, texture, &part, &at);
    }
    for (std::size_t p = plan.partsOutside.first; p < plan.partsOutside.second; ++p) {
        DrawNode(_nodes[_parts[p]]);
    }
    return true;
}

SDL_Rect SceneRenderer::ShownPart(const FacePlan& plan) {
    return {static_cast<int>(plan.shown.x - plan.box.x), static_cast<int>(plan.shown.y - plan.box.y),
            static_cast<int>(plan.shown.w), static_cast<int>(plan.shown.h)};
}

SDL_Texture* SceneRenderer::ComposeFace(FacePlan& plan) {
    const int w = static_cast<int>(plan.box.w);
    const int h = static_cast<int>(plan.box.h);
    // A face of its own is composed in its texture; one past the budget in the scratch texture, which
    // may be larger than this face: only the face's box is cleared.
    SDL_Texture* target = plan.face.shared ? _faces.Scratch(w, h) : plan.face.texture;
    if (target == nullptr) {
        return nullptr;
    }
    SetClip(_screen);
    SDL_SetRenderTarget(_renderer, target);
    const SDL_Rect whole{0, 0, w, h};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &whole);
    _sprites.origin = plan.origin;
    const SDL_FRect frame{plan.origin.x, plan.origin.y, plan.box.w, plan.box.h};
    _sprites.Draw(plan.frame->sprite, plan.frame->color, frame, FillMethod::None, 1, SDL_BLENDMODE_NONE);
    if (!plan.face.shared) {
        // Judged by the frame alone: blending text onto it rounds some alpha down a step or two, which
        // would let through no more than a level or two of what lies under it.
        plan.face.opaque = IsOpaque(whole);
    }
    for (std::size_t p = plan.partsInside.first; p < plan.partsInside.second; ++p) {
        DrawNodeParts(_nodes[_parts[p]]);
    }
    _sprites.origin = {};
    SDL_SetRenderTarget(_renderer, nullptr);
    if (!plan.face.shared) {
        _faces.Composed(plan.look, plan.face.opaque);
    }
    return target;
}

bool SceneRenderer::IsOpaque(const SDL_Rect& area) {
    _readBack.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_ARGB8888, _readBack.data(), area.w * 4) != 0) {
        return false;
    }
    return std::all_of(_readBack.begin(), _readBack.end(), [](Uint32 pixel) { return (pixel >> 24) == 0xff; });
}

void SceneRenderer::AddNodeLook(const UiNode& node, LookHash& look) const {
    look.Add(node.scale);
    const auto* selectable = node.object->GetComponent<Selectable>();
    look.Add(selectable != nullptr && selectable->Enabled() ? selectable->Tint() : Color{});
    for (const Component* component : node.object->Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = As<Image>(component)) {
            look.Add(image->sprite.Describe());
            look.Add(image->color);
            look.Add(image->fillMethod);
            look.Add(image->FillAmount());
        } else if (const auto* label = As<Label>(component)) {
            look.Add(label->text);
            look.Add(std::array{label->fontSize, label->lineSpacing});
            look.Add(label->color);
            look.Add(std::array{static_cast<int>(label->horizontalAlign), static_cast<int>(label->verticalAlign),
                                static_cast<int>(label->wrap), static_cast<int>(label->richText),
                                label->maxVisibleCharacters});
        }
    }
}

void SceneRenderer::PrepareNodeSprites(const UiNode& node) {
    for (const Component* component : node.object->Components()) {
        if (const auto* image = As<Image>(component); image != nullptr && image->Enabled()) {
            const SDL_FRect drawn = ToPixels(node.rect);
            _sprites.Prepare(image->sprite, {drawn.w, drawn.h});
        }
    }
}

void SceneRenderer::DrawCanvas(const Canvas& canvas, const Camera& camera) {
    WalkCanvas(canvas, camera, [this](const UiNode& node) { DrawNode(node); });
}

void SceneRenderer::DrawNode(const UiNode& node) {
    if (node.rect.Intersect(node.clip).Empty()) {
        return;
    }
    SetClip(node.clip);
    DrawNodeParts(node);
}

void SceneRenderer::DrawNodeParts(const UiNode& node) {
    const auto* selectable = node.object->GetComponent<Selectable>();
    const Color tint = selectable != nullptr && selectable->Enabled() ? selectable->Tint() : Color{};
    for (const Component* component : node.object->Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = As<Image>(component)) {
            _sprites.Draw(image->sprite, Multiply(image->color, tint), ToPixels(node.rect), image->fillMethod,
                          image->FillAmount());
        } else if (const auto* label = As<Label>(component)) {
            const SDL_FRect area = ToPixels(node.rect);
            const TextTexture text = _text.Get(LabelRasterKey::For(*label, node.scale.y * _scale, area.w));
            if (text.texture == nullptr) {
                continue;
            }
            const auto w = static_cast<float>(text.w);
            const auto h = static_cast<float>(text.h);
            // Placed in screen pixels first, then moved into the texture being composed (if any), as
            // the sprite drawer does: both ways round to the same pixels.
            const SDL_FRect at{
                AlignedStart(area.x, area.w, w, static_cast<int>(label->horizontalAlign)) - _sprites.origin.x,
                AlignedStart(area.y, area.h, h, static_cast<int>(label->verticalAlign)) - _sprites.origin.y, w, h};
            SDL_RenderCopyF(_renderer, text.texture, nullptr, &at);
        }
    }
}

void SceneRenderer::SetClip(const Rect& clip) {
    if (clip == _clip) {
        return;
    }
    _clip = clip;
    if (clip == _screen) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_FRect f = ToPixels(clip);
    const SDL_Rect pixels{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w + 0.5f),
                          static_cast<int>(f.h + 0.5f)};
    SDL_RenderSetClipRect(_renderer, &pixels);
}

} // namespace engine
