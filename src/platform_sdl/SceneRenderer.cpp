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

namespace engine {

namespace {

// Composed faces may hold as many pixels as this many screens.
constexpr std::size_t kFaceBudgetScreens = 4;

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

bool HasParts(const UiNode& node) {
    return std::ranges::any_of(node.object->Components(), [](const Component* component) {
        return component->Enabled() && (dynamic_cast<const Image*>(component) != nullptr || dynamic_cast<const Label*>(component) != nullptr);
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
    _faces.budgetBytes = static_cast<std::size_t>(metrics.pixels.x * metrics.pixels.y) * 4 * kFaceBudgetScreens;
    const Camera& camera = scene.GetCamera();
    _screen = {0, 0, camera.ScreenSize().x, camera.ScreenSize().y};
    _clip = _screen;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);

    const std::vector<WorldDrawItem> items = BuildWorldDrawList(scene);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const WorldDrawItem& item = items[i];
        if (item.sprite != nullptr) {
            // A frame is followed by the face canvas it carries, at the same order.
            const Canvas* face = i + 1 < items.size() ? items[i + 1].canvas : nullptr;
            if (face != nullptr && _faces.enabled && IsFaceOf(*face, *item.sprite) &&
                DrawComposedFace(*item.sprite, *face, camera)) {
                ++i;
                continue;
            }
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

bool SceneRenderer::DrawComposedFace(const SpriteRenderer& frame, const Canvas& canvas, const Camera& camera) {
    if (frame.color.a != 255) {
        return false; // its see-through parts would take the face's parts with them
    }
    const SDL_FRect screenPixels = ToPixels(_screen);
    const Rect screen{screenPixels.x, screenPixels.y, screenPixels.w, screenPixels.h};
    const SDL_FRect framePixels = ToPixels(WorldSpriteRect(frame, camera));
    // The texture covers the frame's whole pixels; each part keeps its fraction of a pixel within it,
    // so it lands on the same pixels as when drawn straight onto the screen.
    const float left = std::floor(framePixels.x);
    const float top = std::floor(framePixels.y);
    const int w = static_cast<int>(std::ceil(framePixels.x + framePixels.w) - left);
    const int h = static_cast<int>(std::ceil(framePixels.y + framePixels.h) - top);
    if (w <= 0 || h <= 0) {
        return false;
    }
    const Rect box{left, top, static_cast<float>(w), static_cast<float>(h)};

    _nodes.clear();
    WalkCanvas(canvas, camera, [this](const UiNode& node) { _nodes.push_back(node); });
    _inside.clear();
    _outside.clear();
    LookHash look;
    look.Add(_text.Generation());
    look.Add(frame.sprite.Describe());
    look.Add(frame.color);
    look.Add(std::array{framePixels.x - left, framePixels.y - top, framePixels.w, framePixels.h});
    for (const UiNode& node : _nodes) {
        if (!HasParts(node)) {
            continue;
        }
        if (!(node.clip == _screen)) {
            return false;
        }
        const SDL_FRect pixels = ToPixels(node.rect);
        const Rect rect{pixels.x, pixels.y, pixels.w, pixels.h};
        if (!(rect.Intersect(box) == rect)) {
            _outside.push_back(&node);
            continue;
        }
        for (const UiNode* before : _outside) {
            const SDL_FRect other = ToPixels(before->rect);
            if (!Rect{other.x, other.y, other.w, other.h}.Intersect(rect).Empty()) {
                return false; // drawn after the face, it would cover this part instead of lying under it
            }
        }
        _inside.push_back(&node);
        look.Add(std::array{pixels.x - left, pixels.y - top, pixels.w, pixels.h});
        AddNodeLook(node, look);
    }

    if (!box.Intersect(screen).Empty()) {
        const FaceCache::Face face = _faces.Get(Ref<Canvas>(canvas).Pack(), look.Value(), w, h);
        if (face.texture == nullptr) {
            return false;
        }
        if (face.stale) {
            SetClip(_screen);
            SDL_SetRenderTarget(_renderer, face.texture);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            _origin = {left, top};
            _sprites.Draw(frame.sprite, frame.color, ToPixels(WorldSpriteRect(frame, camera)), FillMethod::None, 1,
                          SDL_BLENDMODE_NONE);
            for (const UiNode* node : _inside) {
                DrawNodeParts(*node);
            }
            _origin = {};
            SDL_SetRenderTarget(_renderer, nullptr);
        }
        const SDL_Rect at{static_cast<int>(left), static_cast<int>(top), w, h};
        SDL_RenderCopy(_renderer, face.texture, nullptr, &at);
    }
    for (const UiNode* node : _outside) {
        DrawNode(*node);
    }
    return true;
}

void SceneRenderer::AddNodeLook(const UiNode& node, LookHash& look) const {
    look.Add(node.scale);
    const auto* selectable = node.object->GetComponent<Selectable>();
    look.Add(selectable != nullptr && selectable->Enabled() ? selectable->Tint() : Color{});
    for (const Component* component : node.object->Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            look.Add(image->sprite.Describe());
            look.Add(image->color);
            look.Add(image->fillMethod);
            look.Add(image->FillAmount());
        } else if (const auto* label = dynamic_cast<const Label*>(component)) {
            look.Add(label->text);
            look.Add(std::array{label->fontSize, label->lineSpacing});
            look.Add(label->color);
            look.Add(std::array{static_cast<int>(label->horizontalAlign), static_cast<int>(label->verticalAlign),
                                static_cast<int>(label->wrap), static_cast<int>(label->richText),
                                label->maxVisibleCharacters});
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
        if (const auto* image = dynamic_cast<const Image*>(component)) {
            _sprites.Draw(image->sprite, Multiply(image->color, tint), ToPixels(node.rect), image->fillMethod, image->FillAmount());
        } else if (const auto* label = dynamic_cast<const Label*>(component)) {
            const SDL_FRect area = ToPixels(node.rect);
            const TextTexture text = _text.Get(LabelRasterKey::For(*label, node.scale.y * _scale, area.w));
            if (text.texture == nullptr) {
                continue;
            }
            const auto w = static_cast<float>(text.w);
            const auto h = static_cast<float>(text.h);
            const SDL_FRect at{AlignedStart(area.x, area.w, w, static_cast<int>(label->horizontalAlign)),
                               AlignedStart(area.y, area.h, h, static_cast<int>(label->verticalAlign)), w, h};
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
    const SDL_Rect pixels{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w + 0.5f), static_cast<int>(f.h + 0.5f)};
    SDL_RenderSetClipRect(_renderer, &pixels);
}

} // namespace engine
