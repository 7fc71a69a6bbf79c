#include "flow/TableTidy.h"

#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "flow/GameControll.h"
#include "flow/TableRoom.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "platform/Easing.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

#include <algorithm>

namespace {

// A card that came to rest under the HUD is out again within a second of the push that sent it there.
constexpr float kCheckSeconds = 0.1f;
constexpr float kEaseSeconds = 0.3f;

bool IsResting(const engine::GameObject& object) {
    const auto* body = object.GetComponent<engine::Rigidbody2D>();
    return body == nullptr || body->GetVelocity().Length() == 0;
}

} // namespace

void TableTidy::Update() {
    const float delta = gameObject().scene().GetTime().UnscaledDeltaTime();
    Ease(delta);
    _sinceCheck += delta;
    if (_sinceCheck >= kCheckSeconds) {
        // The count restarts at zero and drops the remainder, so a frame of one second brings one
        // search, not four.
        _sinceCheck = 0;
        FindResting();
    }
}

void TableTidy::FindResting() {
    const EntityManager* manager = EntityManager::Instance();
    const GameControll* controll = GameControll::Instance();
    const TableRoom* tableRoom = room.Get();
    if (manager == nullptr || controll == nullptr || tableRoom == nullptr) {
        return;
    }
    const std::vector<TableRoom::Area> keptFree = tableRoom->KeptFree();
    // Where the cards on their way will lie, so that two are not sent to the same place.
    std::vector<TableRoom::Area> claimed;
    for (const Easing& easing : _easing) {
        if (const engine::GameObject* object = easing.card.Get()) {
            claimed.push_back(TableRoom::BoxAt(*object, easing.to));
        }
    }
    auto easeOutIfCovered = [&](engine::GameObject& object) {
        if (std::any_of(_easing.begin(), _easing.end(), [&](const Easing& e) { return e.card.Get() == &object; })) {
            return;
        }
        const engine::Vec3 from = object.GetPosition();
        const engine::Vec3 clear = tableRoom->RestingPlace(object, from, keptFree, claimed);
        if (clear.x != from.x || clear.y != from.y) {
            _easing.push_back({object, from, clear, 0});
            claimed.push_back(TableRoom::BoxAt(object, clear));
        }
    };
    for (const auto& ref : manager->GoodIcons) {
        BasicEntity* card = ref.Get();
        const ParentEntity* stack = card != nullptr ? card->ParentEntityInfo() : nullptr;
        if (card == nullptr || (stack != nullptr && stack->GetTopParent() != card) || controll->IsCarried(*card) ||
            card->basicState != BasicState::normal || card->gameObject().layer == engine::Layer::Enemy ||
            !IsResting(card->gameObject())) {
            continue;
        }
        easeOutIfCovered(card->gameObject());
    }
    // A pack pushed under the shop list (the cards around its spot shove it there) could not be tapped
    // open where it lies; it comes out as a card does.
    if (const PackShop* shop = PackShop::Instance()) {
        for (const auto& ref : shop->BagIcons) {
            BagIcon* pack = ref.Get();
            if (pack != nullptr && !pack->isClick && controll->targetObject.Get() != &pack->gameObject() &&
                IsResting(pack->gameObject())) {
                easeOutIfCovered(pack->gameObject());
            }
        }
    }
}

void TableTidy::Ease(float delta) {
    for (Easing& easing : _easing) {
        engine::GameObject* object = easing.card.Get();
        const GameControll* controll = GameControll::Instance();
        const BasicEntity* card = object != nullptr ? object->GetComponent<BasicEntity>() : nullptr;
        // A card or pack picked up on the way is the player's again; a card that has joined a stack under
        // another card (a dealt card sliding to its like) hangs where the stack puts it.
        const ParentEntity* stack = card != nullptr ? card->ParentEntityInfo() : nullptr;
        const bool carried = card != nullptr
                                 ? controll != nullptr && controll->IsCarried(*card)
                                 : controll != nullptr && object != nullptr && controll->targetObject.Get() == object;
        if (object == nullptr || controll == nullptr || carried ||
            (stack != nullptr && stack->GetTopParent() != card)) {
            easing.elapsed = kEaseSeconds;
            continue;
        }
        easing.elapsed = std::min(kEaseSeconds, easing.elapsed + delta);
        auto* body = object->GetComponent<engine::Rigidbody2D>();
        if (easing.elapsed >= kEaseSeconds && body != nullptr) {
            // Where it was eased to is where it stays: a card it touches there bounces it nowhere.
            body->RestAt(easing.to);
            continue;
        }
        const float t = engine::Evaluate(engine::Ease::OutCubic, easing.elapsed / kEaseSeconds);
        object->SetPosition(easing.from + (easing.to - easing.from) * t);
    }
    std::erase_if(_easing, [](const Easing& e) { return e.elapsed >= kEaseSeconds; });
}
