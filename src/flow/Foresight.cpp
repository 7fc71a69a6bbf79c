#include "flow/Foresight.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "flow/GameControll.h"
#include "platform/Scene.h"

#include <algorithm>

int HumansGoingHungry(int humans, int food, int ration) {
    if (ration <= 0 || humans <= 0) {
        return 0;
    }
    return std::max(0, humans - std::max(food, 0) / ration);
}

namespace {

bool Works(const BasicEntity& human) {
    const ParentEntity* stack = human.ParentEntityInfo();
    return stack != nullptr && stack->NowEntityInfo() && stack->NowEntityInfo()->EntityState != EntityState::normal;
}

bool OnLastUse(const BasicEntity& card) {
    const auto* output = Data().D_outputList.Find(card.ItemId());
    return output != nullptr && card.basicEntityInfo && (*output)->times - card.basicEntityInfo->overTime == 1;
}

} // namespace

const char* Foresight::MarkerName(CardMarker marker) {
    switch (marker) {
    case CardMarker::Idle:
        return "idle";
    case CardMarker::LastUse:
        return "lastUse";
    case CardMarker::None:
        break;
    }
    return "";
}

CardMarker Foresight::MarkerFor(const BasicEntity& card, float idle) const {
    if (card.isHuman) {
        return idle >= idleSeconds ? CardMarker::Idle : CardMarker::None;
    }
    return OnLastUse(card) ? CardMarker::LastUse : CardMarker::None;
}

void Foresight::Update() {
    const GameControll* controll = GameControll::Instance();
    const EntityManager* entities = EntityManager::Instance();
    if (controll == nullptr || entities == nullptr) {
        return;
    }
    const float delta = gameObject().scene().GetTime().DeltaTime();
    std::unordered_map<const BasicEntity*, float> idle;
    for (const auto& ref : entities->GoodIcons) {
        BasicEntity* card = ref.Get();
        if (card == nullptr) {
            continue;
        }
        float seconds = 0;
        if (card->isHuman && !Works(*card) && card->basicState == BasicState::normal && !controll->IsCarried(*card)) {
            const auto before = _idle.find(card);
            seconds = (before != _idle.end() ? before->second : 0) + delta;
            idle[card] = seconds;
        }
        card->face.ShowMarker(MarkerFor(*card, seconds));
    }
    _idle = std::move(idle);
}
