#include "platform/widgets/WorldDrawList.h"

#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace {

struct Keyed {
    WorldDrawItem item;
    std::uint64_t owner;
    int kind; // sprites before canvases of the same owner
};

std::uint64_t OwnerOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<SpriteRenderer>() != nullptr) {
            return o->CreationOrder();
        }
    }
    return object.CreationOrder();
}

} // namespace

std::vector<WorldDrawItem> BuildWorldDrawList(const Scene& scene) {
    std::vector<Keyed> keyed;
    scene.ForEachObject([&](GameObject& object) {
        if (object.IsDestroying() || !object.ActiveInHierarchy()) {
            return;
        }
        for (Component* component : object.Components()) {
            if (!component->Enabled() || component->IsDestroying()) {
                continue;
            }
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(component)) {
                keyed.push_back({{sprite->sortingOrder, sprite, nullptr}, object.CreationOrder(), 0});
            } else if (auto* canvas = dynamic_cast<Canvas*>(component); canvas != nullptr && canvas->space == CanvasSpace::World) {
                keyed.push_back({{canvas->sortingOrder, nullptr, canvas}, OwnerOf(object), 1});
            }
        }
    });
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.item.sortingOrder != b.item.sortingOrder) {
            return a.item.sortingOrder < b.item.sortingOrder;
        }
        if (a.owner != b.owner) {
            return a.owner < b.owner;
        }
        return a.kind < b.kind;
    });
    std::vector<WorldDrawItem> items;
    items.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        items.push_back(k.item);
    }
    return items;
}

} // namespace engine
