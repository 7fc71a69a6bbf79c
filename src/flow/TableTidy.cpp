#include "flow/TableTidy.h"

#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "flow/GameControll.h"
#include "platform/BoxCollider2D.h"
#include "platform/Easing.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kCheckSeconds = 0.25f;
constexpr float kEaseSeconds = 0.35f;
constexpr float kMargin = 0.1f;

bool IsResting(const BasicEntity& card) {
    const auto* body = card.gameObject().GetComponent<engine::Rigidbody2D>();
    return card.basicState == BasicState::normal && card.gameObject().layer != engine::Layer::Enemy &&
           (body == nullptr || body->GetVelocity().Length() == 0);
}

} // namespace

engine::Vec3 TableTidy::OffZone(engine::Vec3 centre, engine::Vec2 size, engine::Vec2 zoneCentre, engine::Vec2 zoneSize,
                                engine::Vec2 tableHalfSize) {
    const engine::Vec2 reach = (size + zoneSize) * 0.5f;
    const float dx = centre.x - zoneCentre.x;
    const float dy = centre.y - zoneCentre.y;
    if (std::abs(dx) >= reach.x || std::abs(dy) >= reach.y) {
        return centre;
    }
    const std::array<engine::Vec3, 4> ways{{{zoneCentre.x - reach.x - kMargin, centre.y, centre.z},
                                            {zoneCentre.x + reach.x + kMargin, centre.y, centre.z},
                                            {centre.x, zoneCentre.y + reach.y + kMargin, centre.z},
                                            {centre.x, zoneCentre.y - reach.y - kMargin, centre.z}}};
    engine::Vec3 best = centre;
    float bestDistance = 1e9f;
    for (const engine::Vec3& way : ways) {
        const bool inside = std::abs(way.x) <= tableHalfSize.x && std::abs(way.y) <= tableHalfSize.y;
        const float distance = engine::Distance(way, centre);
        if (inside && distance < bestDistance) {
            best = way;
            bestDistance = distance;
        }
    }
    return best;
}

void TableTidy::Update() {
    const float delta = gameObject().scene().GetTime().UnscaledDeltaTime();
    Ease(delta);
    _sinceCheck += delta;
    if (_sinceCheck >= kCheckSeconds) {
        _sinceCheck = 0;
        FindResting();
    }
}

void TableTidy::FindResting() {
    const EntityManager* manager = EntityManager::GetInstance();
    const GameControll* controll = GameControll::Instance();
    const engine::GameObject* zone = sellZone.Get();
    const auto* zoneCollider = zone != nullptr ? zone->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (manager == nullptr || controll == nullptr || zoneCollider == nullptr) {
        return;
    }
    for (const auto& ref : manager->GoodIcons) {
        BasicEntity* card = ref.Get();
        const ParentEntity* stack = card != nullptr ? card->ParentEntityInfo() : nullptr;
        if (card == nullptr || (stack != nullptr && stack->GetTopParent() != card) || controll->IsCarried(*card) ||
            !IsResting(*card)) {
            continue;
        }
        engine::GameObject& object = card->gameObject();
        if (std::ranges::any_of(_easing, [&](const Easing& e) { return e.card.Get() == &object; })) {
            continue;
        }
        const auto* collider = object.GetComponent<engine::BoxCollider2D>();
        if (collider == nullptr) {
            continue;
        }
        const engine::Vec3 box = object.GetPosition() + engine::Vec3(collider->GetOffset());
        const engine::Vec3 clear = OffZone(box, collider->GetSize(), zone->GetPosition().XY(), zoneCollider->GetSize(),
                                           controll->tableHalfSize);
        if (clear.x != box.x || clear.y != box.y) {
            const engine::Vec3 from = object.GetPosition();
            _easing.push_back({object, from, from + (clear - box), 0});
        }
    }
}

void TableTidy::Ease(float delta) {
    for (Easing& easing : _easing) {
        engine::GameObject* object = easing.card.Get();
        const GameControll* controll = GameControll::Instance();
        const BasicEntity* card = object != nullptr ? object->GetComponent<BasicEntity>() : nullptr;
        // A card picked up on the way is the player's again.
        if (card == nullptr || controll == nullptr || controll->IsCarried(*card)) {
            easing.elapsed = kEaseSeconds;
            continue;
        }
        easing.elapsed = std::min(kEaseSeconds, easing.elapsed + delta);
        const float t = engine::Evaluate(engine::Ease::OutCubic, easing.elapsed / kEaseSeconds);
        object->SetPosition(easing.from + (easing.to - easing.from) * t);
    }
    std::erase_if(_easing, [](const Easing& e) { return e.elapsed >= kEaseSeconds; });
}
