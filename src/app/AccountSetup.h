#pragma once

#include "platform/ScopedConnection.h"
#include "services/DeploymentSettings.h"

namespace engine {
class Scene;
class SettingsStore;
} // namespace engine

namespace app {

/// Puts the account front over the stand-in service into the scene, with the deployment's channel and
/// credentials; when the compliance service ends the game, the program is asked to quit as the
/// player's closing it would, for as long as the connection handed back is kept.
engine::ScopedConnection SetUpAccount(engine::Scene& scene, const DeploymentSettings& deployment,
                                      engine::SettingsStore& store);

} // namespace app
