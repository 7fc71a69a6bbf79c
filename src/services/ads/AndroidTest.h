#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "services/events/EventEnum.h"
#include "services/requests/Asker.h"

/// The one door of the views into advertising: start a reward video for an event, open the banner,
/// close it. Each request names its asker: the answer reaches the game only while the asker's showing
/// stands.
class AndroidTest final : public engine::Component, public engine::Singleton<AndroidTest> {
public:
    /// The event of the last reward request made through here.
    EventEnum Step{};

    void Start() override { RegisterInstance(); }
    void OnDestroy() override;

    void LoadReward(EventEnum step, Asker asker);
    void OpenBanner(Asker asker);
    void CloseBanner(const Asker& asker);
};
