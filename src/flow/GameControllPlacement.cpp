#include "board/BasicEntity.h"
#include "board/ParentEntity.h"
#include "flow/GameControll.h"
#include "flow/TableRoom.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// What a released card must not lie on: other cards and stacks and the sell zone; the table's room
// adds the HUD. Enemies and fighters are left out: a human dropped on an enemy is meant to fight it.
const engine::LayerMask kOccupied =
    engine::MaskOf(engine::Layer::Child, engine::Layer::Parent, engine::Layer::GameCollider, engine::Layer::SellZone);
constexpr float kRingStep = 0.15f;
constexpr int kRings = 16;
constexpr int kDirections = 12;
// A hair of room, so that a card set beside another does not touch it and start a bounce.
constexpr float kMargin = 0.04f;

} // namespace

bool GameControll::IsClear(const BasicEntity& placed, engine::Vec3 position) const {
    const engine::GameObject& object = placed.gameObject();
    const auto* collider = object.GetComponent<engine::BoxCollider2D>();
    engine::PhysicsWorld& physics = gameObject().scene().GetPhysics();
    const engine::Vec2 centre = position.XY() + collider->GetOffset();
    for (const auto& hit :
         physics.OverlapBoxAll(centre, collider->GetSize() + engine::Vec2{kMargin, kMargin}, 0, kOccupied)) {
        const BasicEntity* card = hit->gameObject().GetComponent<BasicEntity>();
        if (&hit->gameObject() != &object && &hit->gameObject() != targetObject.Get() &&
            (card == nullptr || !IsCarried(*card))) {
            return false;
        }
    }
    return true;
}

void GameControll::LeaveClear(BasicEntity& placed) {
    engine::GameObject& object = placed.gameObject();
    if (object.GetComponent<engine::BoxCollider2D>() == nullptr) {
        return;
    }
    const TableRoom* tableRoom = room.Get();
    const std::vector<TableRoom::Area> keptFree =
        tableRoom != nullptr ? tableRoom->KeptFree() : std::vector<TableRoom::Area>{};
    const auto isClear = [&](engine::Vec3 at) {
        return IsClear(placed, at) && (tableRoom == nullptr || tableRoom->IsClearAt(object, at, keptFree));
    };
    const engine::Vec3 released = object.GetPosition();
    if (isClear(released)) {
        return;
    }
    // The nearest clear place on rings around the release point, keeping inside the table.
    for (int ring = 1; ring <= kRings; ++ring) {
        for (int k = 0; k < kDirections; ++k) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / kDirections;
            const float radius = kRingStep * static_cast<float>(ring);
            const engine::Vec3 at =
                ClampToTable(released + engine::Vec3{radius * std::cos(angle), radius * std::sin(angle), 0});
            if (isClear(at)) {
                object.SetPosition(at);
                return;
            }
        }
    }
    // Nothing clear close by (a crowded corner): the nearest clear place farther off, so that the card
    // is not left on another for the physics to squeeze it off the table. One under the HUD is eased
    // out by the table's tidying, which looks for the same place.
    if (tableRoom != nullptr && tableRoom->IsClearAt(object, released, keptFree)) {
        object.SetPosition(tableRoom->PlaceClearOfCards(object, released, keptFree));
    }
}

void GameControll::SetDownOnTable(BasicEntity& card) {
    engine::GameObject& object = card.gameObject();
    const engine::Vec3 onTable = ClampToTable(object.GetPosition());
    const TableRoom* tableRoom = room.Get();
    object.SetPosition(tableRoom == nullptr ? onTable
                                            : tableRoom->RestingPlace(object, onTable, tableRoom->KeptFree()));
    LeaveClear(card);
}
