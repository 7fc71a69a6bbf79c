#pragma once

#include "board/RateInfo.h"
#include "platform/Component.h"
#include "platform/Routines.h"
#include "platform/Singleton.h"

#include <memory>
#include <unordered_map>

/// Runs one craft timer routine per timer record: ticks of 0.1 s of game time, the progress bar on the
/// stack's top card, and the craft end when the time has run out.
class BasicEntityRateManager final : public engine::Component, public engine::Singleton<BasicEntityRateManager> {
public:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override;

    /// Starts the timer of `rateInfo`; its first tick runs inside this call.
    void StartRate(const std::shared_ptr<RateInfo>& rateInfo);
    void StopRate(const std::shared_ptr<RateInfo>& rateInfo);
    void StopAll();

    bool IsRunning(const std::shared_ptr<RateInfo>& rateInfo) const { return loadingInfoCor.contains(rateInfo.get()); }

private:
    struct Running {
        std::shared_ptr<RateInfo> info;
        engine::RoutineHandle routine;
    };

    engine::Routine LoadingRate(std::shared_ptr<RateInfo> rateInfo);

    std::unordered_map<const RateInfo*, Running> loadingInfoCor;
};
