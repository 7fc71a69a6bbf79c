#include "flow/TableRoom.h"

#include "board/BasicEntity.h"
#include "board/CraftBarPlacement.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "flow/GameControll.h"
#include "flow/ScreenFit.h"
#include "platform/BoxCollider2D.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// Room between a card eased out and what it was eased out of, so that it does not stand on the edge.
constexpr float kMargin = 0.1f;
// Positions on an area's edge count as outside it, whatever the last bit of the sums above.
constexpr float kEdgeTolerance = 1e-4f;

bool Inside(engine::Vec2 p, const TableRoom::Area& area) {
    return p.x > area.min.x + kEdgeTolerance && p.x < area.max.x - kEdgeTolerance &&
           p.y > area.min.y + kEdgeTolerance && p.y < area.max.y - kEdgeTolerance;
}

bool OnTable(engine::Vec2 p, engine::Vec2 tableHalfSize) {
    return std::abs(p.x) <= tableHalfSize.x + kEdgeTolerance && std::abs(p.y) <= tableHalfSize.y + kEdgeTolerance;
}

} // namespace

namespace {

/// Where a position may not lie: each area grown by half the box and the margin, moved by the box's
/// offset from the position.
class Blocked {
public:
    Blocked(engine::Vec2 boxOffset, engine::Vec2 boxSize, std::span<const TableRoom::Area> areas,
            engine::Vec2 tableHalfSize)
        : _tableHalfSize(tableHalfSize) {
        const engine::Vec2 reach = boxSize * 0.5f + engine::Vec2{kMargin, kMargin};
        _areas.reserve(areas.size());
        for (const TableRoom::Area& area : areas) {
            _areas.push_back({area.min - reach - boxOffset, area.max + reach - boxOffset});
        }
    }

    bool IsFree(engine::Vec2 p) const {
        return OnTable(p, _tableHalfSize) &&
               std::none_of(_areas.begin(), _areas.end(), [&](const TableRoom::Area& b) { return Inside(p, b); });
    }

    /// The nearest free position lies on a grown area's edge, on a corner where two edges meet or on
    /// the table's edge, so those are the only places to try.
    engine::Vec2 NearestFree(engine::Vec2 position) const {
        if (IsFree(position) || !OnTable(position, _tableHalfSize)) {
            return position;
        }
        std::vector<float> xs{position.x, -_tableHalfSize.x, _tableHalfSize.x};
        std::vector<float> ys{position.y, -_tableHalfSize.y, _tableHalfSize.y};
        for (const TableRoom::Area& b : _areas) {
            xs.insert(xs.end(), {b.min.x, b.max.x});
            ys.insert(ys.end(), {b.min.y, b.max.y});
        }
        engine::Vec2 best = position;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const float x : xs) {
            for (const float y : ys) {
                const engine::Vec2 p{x, y};
                const float distance = engine::Distance(p, position);
                if (distance < bestDistance && IsFree(p)) {
                    best = p;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

private:
    std::vector<TableRoom::Area> _areas;
    engine::Vec2 _tableHalfSize;
};

} // namespace

engine::Vec2 TableRoom::NearestFree(engine::Vec2 position, engine::Vec2 boxOffset, engine::Vec2 boxSize,
                                    std::span<const Area> areas, engine::Vec2 tableHalfSize) {
    return Blocked(boxOffset, boxSize, areas, tableHalfSize).NearestFree(position);
}

TableRoom::Area TableRoom::UnderScreenRect(const engine::Rect& rect, const engine::Camera& camera) {
    const engine::Camera home = ScreenFit::HomeView(camera);
    const engine::Vec3 lowerLeft = home.ScreenToWorld({rect.x, rect.y + rect.h});
    const engine::Vec3 upperRight = home.ScreenToWorld({rect.x + rect.w, rect.y});
    return {lowerLeft.XY(), upperRight.XY()};
}

std::vector<TableRoom::Area> TableRoom::KeptFree() const {
    std::vector<Area> areas;
    if (const engine::GameObject* zone = sellZone.Get()) {
        if (zone->GetComponent<engine::BoxCollider2D>() != nullptr) {
            areas.push_back(BoxAt(*zone, zone->GetPosition()));
        }
    }
    const engine::Camera& camera = gameObject().scene().GetCamera();
    for (const engine::Rect& rect : HudRects()) {
        Area area = UnderScreenRect(rect, camera);
        // A card below a panel keeps its craft bar, drawn above it, out from under the panel too.
        area.min.y -= kCraftBarReach;
        areas.push_back(area);
    }
    return areas;
}

namespace {

std::optional<Blocked> BlockedFor(const engine::GameObject& card, std::span<const TableRoom::Area> areas) {
    const auto* collider = card.GetComponent<engine::BoxCollider2D>();
    const GameControll* controll = GameControll::Instance();
    if (collider == nullptr || controll == nullptr || areas.empty()) {
        return std::nullopt;
    }
    return Blocked(collider->GetOffset(), collider->GetSize(), areas, controll->tableHalfSize);
}

} // namespace

engine::Vec3 TableRoom::ClearPosition(const engine::GameObject& card, engine::Vec3 position,
                                      std::span<const Area> areas) const {
    const std::optional<Blocked> blocked = BlockedFor(card, areas);
    if (!blocked) {
        return position;
    }
    const engine::Vec2 free = blocked->NearestFree(position.XY());
    return {free.x, free.y, position.z};
}

bool TableRoom::IsClearAt(const engine::GameObject& card, engine::Vec3 position, std::span<const Area> areas) const {
    const std::optional<Blocked> blocked = BlockedFor(card, areas);
    return !blocked || blocked->IsFree(position.XY());
}

TableRoom::Area TableRoom::BoxAt(const engine::GameObject& card, engine::Vec3 position) {
    const auto* collider = card.GetComponent<engine::BoxCollider2D>();
    if (collider == nullptr) {
        return {position.XY(), position.XY()};
    }
    const engine::Vec2 centre = position.XY() + collider->GetOffset();
    const engine::Vec2 half = collider->GetSize() * 0.5f;
    return {centre - half, centre + half};
}

namespace {

// How far around a card the other cards are looked at for a free place: the search grows with the
// cube of the boxes it weighs, and a place farther away is no longer where the card was.
constexpr float kSearchReach = 4;

bool Overlap(const TableRoom::Area& a, const TableRoom::Area& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

engine::Vec3 TableRoom::RestingPlace(const engine::GameObject& card, engine::Vec3 position,
                                     std::span<const Area> keptFree, std::span<const Area> claimed) const {
    // A card pushed past the table's edge (into a wall, between two cards at rest) comes back onto the
    // table: beyond it no finger can reach it.
    if (const GameControll* controll = GameControll::Instance()) {
        position = controll->ClampToTable(position);
    }
    if (IsClearAt(card, position, keptFree)) {
        return position;
    }
    return PlaceClearOfCards(card, position, keptFree, claimed);
}

engine::Vec3 TableRoom::PlaceClearOfCards(const engine::GameObject& card, engine::Vec3 position,
                                          std::span<const Area> keptFree, std::span<const Area> claimed) const {
    std::vector<Area> others(claimed.begin(), claimed.end());
    if (const EntityManager* manager = EntityManager::Instance()) {
        for (const auto& ref : manager->GoodIcons) {
            const BasicEntity* other = ref.Get();
            const ParentEntity* stack = other != nullptr ? other->ParentEntityInfo() : nullptr;
            if (other == nullptr || &other->gameObject() == &card ||
                (stack != nullptr && stack->GetTopParent() != other) ||
                other->gameObject().GetComponent<engine::BoxCollider2D>() == nullptr) {
                continue;
            }
            others.push_back(BoxAt(other->gameObject(), other->gameObject().GetPosition()));
        }
    }
    const Area around{position.XY() - engine::Vec2{kSearchReach, kSearchReach},
                      position.XY() + engine::Vec2{kSearchReach, kSearchReach}};
    std::vector<Area> near;
    std::copy_if(others.begin(), others.end(), std::back_inserter(near),
                 [&](const Area& other) { return Overlap(other, around); });
    // Cards piled on one spot block the same place once.
    const auto key = [](const Area& a) { return std::tuple(a.min.x, a.min.y, a.max.x, a.max.y); };
    std::sort(near.begin(), near.end(), [&](const Area& a, const Area& b) { return key(a) < key(b); });
    near.erase(std::unique(near.begin(), near.end(), [&](const Area& a, const Area& b) { return key(a) == key(b); }),
               near.end());
    std::vector<Area> areas(keptFree.begin(), keptFree.end());
    areas.insert(areas.end(), near.begin(), near.end());
    const engine::Vec3 clearOfAll = ClearPosition(card, position, areas);
    // The place found weighed only the near cards; it must be clear of the far ones too.
    areas.insert(areas.end(), others.begin(), others.end());
    if (IsClearAt(card, clearOfAll, areas)) {
        return clearOfAll;
    }
    return ClearPosition(card, position, keptFree);
}
