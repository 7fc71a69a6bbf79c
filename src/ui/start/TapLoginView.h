#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"

namespace engine {
class Scene;
} // namespace engine

class StandInAccountService;

/// The stand-in account service's login screen: the player authorises the game or cancels. It shows
/// while the service waits for an answer.
class TapLoginView final : public engine::Component {
public:
    engine::Ref<StandInAccountService> service;
    /// The stand-in's panel opening and closing, heard while the view lives.
    engine::ScopedConnection panelShown;

    void Authorise();
    void Cancel();
};

/// Lays out the login panel above the start screen and connects it to the stand-in.
TapLoginView& BuildTapLoginView(engine::Scene& scene, StandInAccountService& service);
