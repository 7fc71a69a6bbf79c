#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

#include <string>

/// What the game's rules announce to the views above them. A view connects when it is made and keeps
/// the connection as a member, so it is disconnected when the view ends; with nobody connected an
/// announcement does nothing, so the rules run alone in tests and in the headless driver.
class GameEvents final : public engine::Component, public engine::Singleton<GameEvents> {
public:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override {
        UnregisterInstance();
    }

    /// Spirit stones or the cards on the table changed (the HUD counters).
    engine::CallbackList<> goodsChanged;
    /// The card-limit sell prompt is out of date: after a sale and at the end of a year change.
    engine::CallbackList<> sellStateChanged;
    /// A death effect ended with no human left on the table.
    engine::CallbackList<> humansGone;
    /// A short message to pop up over the table (the toast).
    engine::CallbackList<const std::string&> tipShown;

};
