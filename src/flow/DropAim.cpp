#include "flow/DropAim.h"

#include "board/BasicEntity.h"
#include "board/CardPhysics.h"
#include "board/ParentEntity.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace {

// Points looked at across the box in each direction: a tenth of a card apart.
constexpr int kSamples = 12;

/// Where a face stands in the drawing: higher is drawn later, in front (sorting order, then the
/// card made later, as the renderer orders them).
using DrawnAt = std::tuple<int, std::uint64_t>;
constexpr DrawnAt kUnderEveryCard{std::numeric_limits<int>::min(), 0};

struct Face {
    engine::Vec2 min;
    engine::Vec2 max;
    DrawnAt drawnAt;
    std::size_t hit;

    bool Holds(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Face FaceOf(const BasicEntity& card, std::size_t hit) {
    const engine::Vec2 at = card.gameObject().GetPosition().XY();
    const engine::Vec2 half{kCardWidth / 2, kCardHeight / 2};
    return {at - half, at + half, {card.CurrentSortingOrder(), card.gameObject().CreationOrder()}, hit};
}

void AddFaces(const engine::BoxCollider2D& collider, std::size_t hit, std::vector<Face>& faces) {
    const BasicEntity* card = collider.gameObject().GetComponent<BasicEntity>();
    if (card == nullptr) {
        const engine::Bounds2D bounds = collider.Bounds();
        faces.push_back({bounds.min, bounds.max, kUnderEveryCard, hit});
        return;
    }
    const ParentEntity* stack = card->ParentEntityInfo();
    if (stack == nullptr || stack->GetTopParent() != card) {
        faces.push_back(FaceOf(*card, hit));
        return;
    }
    for (const auto& member : stack->Childrens) {
        if (const BasicEntity* inStack = member.Get()) {
            faces.push_back(FaceOf(*inStack, hit));
        }
    }
}

} // namespace

std::vector<engine::Ref<engine::BoxCollider2D>> InOrderOfSight(std::vector<engine::Ref<engine::BoxCollider2D>> hits,
                                                               engine::Vec2 centre, engine::Vec2 size) {
    std::vector<Face> faces;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (const engine::BoxCollider2D* collider = hits[i].Get()) {
            AddFaces(*collider, i, faces);
        }
    }
    std::vector<int> seen(hits.size(), 0);
    std::vector<DrawnAt> front(hits.size(), kUnderEveryCard);
    for (const Face& face : faces) {
        front[face.hit] = std::max(front[face.hit], face.drawnAt);
    }
    const engine::Vec2 corner = centre - size * 0.5f;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            const engine::Vec2 point = corner + engine::Vec2{size.x * (static_cast<float>(i) + 0.5f) / kSamples,
                                                             size.y * (static_cast<float>(j) + 0.5f) / kSamples};
            const Face* shown = nullptr;
            for (const Face& face : faces) {
                if (face.Holds(point) && (shown == nullptr || face.drawnAt > shown->drawnAt)) {
                    shown = &face;
                }
            }
            if (shown != nullptr) {
                ++seen[shown->hit];
            }
        }
    }
    std::vector<std::size_t> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(seen[a], front[a]) > std::tie(seen[b], front[b]);
    });
    std::vector<engine::Ref<engine::BoxCollider2D>> sorted;
    sorted.reserve(hits.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(hits[i]));
    }
    return sorted;
}
