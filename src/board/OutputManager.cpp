#include "board/OutputManager.h"

#include "board/BasicEntity.h"
#include "data/ValueRanges.h"
#include "platform/Scene.h"

void OutputManager::Awake() {
    RegisterInstance();
    // Entries are never read again once their card is gone; dropping them keeps a long run from
    // growing the map with every producer it ever used up.
    _cardsEnding = gameObject().scene().AddDestroyListener([this](engine::Component& component) {
        if (auto* card = dynamic_cast<BasicEntity*>(&component)) {
            basicOutPutList.erase(engine::Ref<BasicEntity>(card).Pack());
        }
    });
}

void OutputManager::OnDestroy() {
    UnregisterInstance();
}

bool OutputManager::OutputInfoRed(const OutputEntity& outputEntity, BasicEntity& basicEntity) {
    const std::uint64_t key = engine::Ref<BasicEntity>(basicEntity).Pack();
    auto [entry, added] = basicOutPutList.try_emplace(key, 0);
    if (added) {
        entry->second = outputEntity.times - basicEntity.basicEntityInfo->overTime;
    }
    entry->second -= 1;
    basicEntity.basicEntityInfo->overTime = AddClamped(basicEntity.basicEntityInfo->overTime, 1, 0, kMaxCount);
    return entry->second <= 0;
}
