#include "board/BasicEntityRateManager.h"

#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "platform/Scene.h"

namespace {
constexpr float kTick = 0.1f;
} // namespace

void BasicEntityRateManager::OnDestroy() {
    UnregisterInstance();
}

void BasicEntityRateManager::StartRate(const std::shared_ptr<RateInfo>& rateInfo) {
    if (!rateInfo || loadingInfoCor.contains(rateInfo.get())) {
        return;
    }
    // The routine's first tick may end the craft and start others before the handle is stored here.
    engine::RoutineHandle routine = gameObject().scene().GetRoutines().Start(*this, LoadingRate(rateInfo));
    loadingInfoCor.try_emplace(rateInfo.get(), Running{rateInfo, routine});
}

void BasicEntityRateManager::StopRate(const std::shared_ptr<RateInfo>& rateInfo) {
    if (!rateInfo) {
        return;
    }
    auto found = loadingInfoCor.find(rateInfo.get());
    if (found == loadingInfoCor.end()) {
        return;
    }
    gameObject().scene().GetRoutines().Stop(found->second.routine);
    if (ParentEntity* stack = rateInfo->ParentEntityInfo.Get()) {
        stack->HideLoadingRect();
    }
    // leavetime is not reset here, so a later StartRate counts on from where it stopped.
    loadingInfoCor.erase(found);
}

void BasicEntityRateManager::StopAll() {
    gameObject().scene().GetRoutines().StopAll(this);
    loadingInfoCor.clear();
}

engine::Routine BasicEntityRateManager::LoadingRate(std::shared_ptr<RateInfo> rateInfo) {
    while (rateInfo->leavetime > 0) {
        rateInfo->leavetime += -kTick;
        if (ParentEntity* stack = rateInfo->ParentEntityInfo.Get()) {
            stack->SetLoadingRect(rateInfo->leavetime / rateInfo->allneedtime, rateInfo->leavetime);
        }
        co_await engine::WaitForSeconds(kTick);
    }
    if (EntityManager* manager = EntityManager::Instance()) {
        manager->DeleteSpecial(rateInfo->ParentEntityInfo.Get());
    }
}
