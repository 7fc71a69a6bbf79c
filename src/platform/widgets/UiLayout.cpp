/*
 * Places a canvas's objects on the screen by walking its tree from the root. Each object's rect is
 * resolved in canvas pixels against its parent, or against a slot when a scroll list stacks it,
 * and is then mapped to the screen. Transform and clip are handed down, so a scaled or clipped
 * parent affects everything below it. The walk visits parents before children, which gives both
 * drawing order and, read backwards, hit order.
 */
#include "platform/widgets/UiLayout.h"

#include "platform/Scene.h"
#include "platform/widgets/Drawables.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollList.h"

#include <algorithm>

namespace engine {

namespace {

struct Walker {
    const std::function<void(const UiNode&)>& visit;

    // `local` is the object's rect in canvas pixels and `toScreen` maps it to the screen.
    void Visit(GameObject& object, const Rect& local, UiTransform toScreen, Rect clip) {
        const UiNode node{&object, toScreen.Apply(local), clip, toScreen.scale};
        visit(node);
        if (auto* list = object.GetComponent<ScrollList>(); list != nullptr && list->Enabled()) {
            // The list's own node keeps the outer clip; only its entries are cut to the list's
            // rect.
            LayoutList(object, *list, local, toScreen, clip.Intersect(node.rect));
            return;
        }
        for (GameObject* child : object.Children()) {
            VisitChild(*child, local, toScreen, clip, nullptr);
        }
    }

    void VisitChild(GameObject& child, const Rect& parent, const UiTransform& toScreen, const Rect& clip,
                    const Rect* slot) {
        if (!child.ActiveSelf() || child.IsDestroying() || child.GetComponent<Canvas>() != nullptr) {
            return;
        }
        const auto* transform = child.GetComponent<RectTransform>();
        // A child without a RectTransform fills its parent, or its slot in a list.
        const RectLayout layout = transform != nullptr ? transform->layout : RectLayout::Stretch();
        const Rect local = layout.Resolve(slot != nullptr ? *slot : parent);
        UiTransform childToScreen = toScreen;
        const Vec3 scale = child.GetLocalScale();
        if (scale.x != 1 || scale.y != 1) {
            // Scaling leaves the pivot in place: a rect from 100 to 300 with pivot 0.5 and scale
            // 0.5 spans 150 to 250, still centred on 200.
            const Vec2 pivot{local.x + local.w * layout.pivot.x, local.y + local.h * layout.pivot.y};
            childToScreen = toScreen.ScaledAbout(pivot, {scale.x, scale.y});
        }
        Visit(child, local, childToScreen, clip);
    }

    void LayoutList(GameObject& object, ScrollList& list, const Rect& local, const UiTransform& toScreen,
                    const Rect& clip) {
        auto slotHeight = [](const GameObject& child) {
            const auto* transform = child.GetComponent<RectTransform>();
            return transform != nullptr ? transform->layout.sizeDelta.y : 0.0f;
        };
        float content = list.padding * 2;
        int shown = 0;
        for (const GameObject* child : object.Children()) {
            if (child->ActiveSelf()) {
                // Spacing goes before each entry but the first: padding 10, two entries of 40 and
                // spacing 5 give 20 + 40 + 45 = 105.
                content += slotHeight(*child) + (shown++ > 0 ? list.spacing : 0);
            }
        }
        // Laying out also updates the list: it gets its content and view heights here, before its
        // offset is read for placing the entries.
        list.Measure(content, local.h);
        // With padding 10 and offset 30 the first entry starts 20 above the list's top. Entries
        // out of view are still visited, and their clip hides them.
        float y = local.y + list.padding - list.ScrollOffset();
        for (GameObject* child : object.Children()) {
            if (!child->ActiveSelf()) {
                continue;
            }
            const Rect slot{local.x, y, local.w, slotHeight(*child)};
            VisitChild(*child, local, toScreen, clip, &slot);
            y += slot.h + list.spacing;
        }
    }
};

} // namespace

void WalkCanvas(const Canvas& canvas, const Camera& camera, const std::function<void(const UiNode&)>& visit) {
    const Rect screen{0, 0, camera.ScreenSize().x, camera.ScreenSize().y};
    Walker{visit}.Visit(canvas.gameObject(), canvas.RootRect(camera), canvas.ToScreen(camera), screen);
}

std::vector<UiNode> LayoutCanvas(const Canvas& canvas, const Camera& camera) {
    std::vector<UiNode> nodes;
    // The nodes hold plain pointers to the objects, so a layout must not outlive them.
    WalkCanvas(canvas, camera, [&](const UiNode& node) { nodes.push_back(node); });
    return nodes;
}

std::vector<Canvas*> CollectCanvases(const Scene& scene, CanvasSpace space) {
    std::vector<Canvas*> canvases;
    scene.GetDrawables().ForEachCanvas([&](Canvas& canvas) {
        const GameObject& object = canvas.gameObject();
        // An object's first canvas is its canvas; a second one on the same object is not drawn.
        if (canvas.space == space && canvas.IsActiveAndEnabled() && !object.IsDestroying() &&
            object.GetComponent<Canvas>() == &canvas) {
            canvases.push_back(&canvas);
        }
    });
    // Slot order settles equal sorting orders, so overlapping canvases do not depend on the order
    // in which they were collected.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->gameObject().SlotIndex() < b->gameObject().SlotIndex();
    });
    return canvases;
}

} // namespace engine
