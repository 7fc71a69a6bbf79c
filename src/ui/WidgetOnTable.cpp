/*
 * On each Update, resolves the widget's rect on the screen and moves the target to the world point
 * under its centre.
 */
#include "ui/WidgetOnTable.h"

#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/RectTransform.h"

namespace {

/// Where a widget of a screen canvas lies, in logical pixels: its layout resolved within each parent's.
engine::Rect ScreenRect(const engine::GameObject& object, const engine::Camera& camera) {
    // The canvas ends the recursion; its rect is the base for every layout below it.
    if (const auto* canvas = object.GetComponent<engine::Canvas>()) {
        return canvas->RootRect(camera);
    }
    const engine::Vec2 screen = camera.ScreenSize();
    const engine::Rect parent =
        object.Parent() != nullptr ? ScreenRect(*object.Parent(), camera) : engine::Rect{0, 0, screen.x, screen.y};
    const auto* transform = object.GetComponent<engine::RectTransform>();
    // An object without a RectTransform passes its parent's rect on unchanged.
    return transform != nullptr ? transform->layout.Resolve(parent) : parent;
}

} // namespace

void WidgetOnTable::Update() {
    engine::GameObject* mark = target.Get();
    if (mark == nullptr) {
        return;
    }
    const engine::Camera& camera = gameObject().scene().GetCamera();
    const engine::Vec3 under = camera.ScreenToWorld(ScreenRect(gameObject(), camera).Center());
    // Only x and y follow the widget; the target keeps its own depth.
    mark->SetPosition({under.x, under.y, mark->GetPosition().z});
}
