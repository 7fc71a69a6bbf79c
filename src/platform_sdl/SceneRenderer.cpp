#include "platform_sdl/SceneRenderer.h"

#include "platform/Scene.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/SpriteRenderer.h"
#include "platform/widgets/WorldDrawList.h"

namespace engine {

namespace {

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
    : _renderer(renderer), _sprites(renderer, resources, sprites), _text(renderer, font) {}

void SceneRenderer::Draw(Scene& scene, const WindowMetrics& metrics) {
    _scale = metrics.PixelsPerLogical();
    const Camera& camera = scene.GetCamera();
    _screen = {0, 0, camera.ScreenSize().x, camera.ScreenSize().y};
    _clip = _screen;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);

    for (const WorldDrawItem& item : BuildWorldDrawList(scene)) {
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
}

void SceneRenderer::DrawWorldSprite(const SpriteRenderer& sprite, const Camera& camera) {
    const GameObject& object = sprite.gameObject();
    const Vec3 scale = object.GetLossyScale();
    const float pixelsPerUnit = camera.PixelsPerUnit();
    const Vec2 size{sprite.size.x * scale.x * pixelsPerUnit, sprite.size.y * scale.y * pixelsPerUnit};
    const Vec2 centre = camera.WorldToScreen(object.GetPosition());
    const Rect rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    if (rect.Intersect(_screen).Empty()) {
        return;
    }
    _sprites.Draw(sprite.sprite, sprite.color, ToPixels(rect));
}

void SceneRenderer::DrawCanvas(const Canvas& canvas, const Camera& camera) {
    WalkCanvas(canvas, camera, [this](const UiNode& node) { DrawNode(node); });
}

void SceneRenderer::DrawNode(const UiNode& node) {
    if (node.rect.Intersect(node.clip).Empty()) {
        return;
    }
    SetClip(node.clip);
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
            const TextTexture text = _text.Get(*label, LabelRasterKey::For(*label, node.scale.y * _scale, area.w));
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
