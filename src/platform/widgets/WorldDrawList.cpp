#include "platform/widgets/WorldDrawList.h"

#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Drawables.h"
#include "platform/widgets/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace {

struct Keyed {
    WorldDrawItem item;
    std::uint64_t owner;
    int kind;           // sprites before canvases of the same owner
    std::uint32_t slot; // then by where the objects lie in the scene, as the scene lists them
};

// The nearest object with a SpriteRenderer, starting at the object itself, lends its creation
// order; without one the object's own is used.
std::uint64_t OwnerOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<SpriteRenderer>() != nullptr) {
            return o->CreationOrder();
        }
    }
    return object.CreationOrder();
}

bool IsDrawn(const Component& component) {
    const GameObject& object = component.gameObject();
    return !object.IsDestroying() && object.ActiveInHierarchy() && component.Enabled() && !component.IsDestroying();
}

} // namespace

std::vector<WorldDrawItem> BuildWorldDrawList(const Scene& scene) {
    std::vector<Keyed> keyed;
    scene.GetDrawables().ForEachSprite([&](SpriteRenderer& sprite) {
        if (IsDrawn(sprite)) {
            const GameObject& object = sprite.gameObject();
            keyed.push_back({{sprite.sortingOrder, &sprite, nullptr}, object.CreationOrder(), 0, object.SlotIndex()});
        }
    });
    scene.GetDrawables().ForEachCanvas([&](Canvas& canvas) {
        if (canvas.space == CanvasSpace::World && IsDrawn(canvas)) {
            const GameObject& object = canvas.gameObject();
            keyed.push_back({{canvas.sortingOrder, nullptr, &canvas}, OwnerOf(object), 1, object.SlotIndex()});
        }
    });
    // With equal sorting orders, sprite A created third and sprite B created seventh, each with a
    // canvas on a child, come out as A, A's canvas, B, B's canvas. Comparing kind before owner
    // would put both canvases on top of both sprites.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.item.sortingOrder != b.item.sortingOrder) {
            return a.item.sortingOrder < b.item.sortingOrder;
        }
        if (a.owner != b.owner) {
            return a.owner < b.owner;
        }
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        return a.slot < b.slot;
    });
    std::vector<WorldDrawItem> items;
    items.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        items.push_back(k.item);
    }
    return items;
}

} // namespace engine
