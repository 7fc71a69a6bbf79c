#pragma once

#include "services/DeploymentSettings.h"

namespace engine {
class Scene;
class SettingsStore;
} // namespace engine

class StandInAccountService;
class TapTapManager;
class UIManager;

struct AccountScene {
    StandInAccountService* service = nullptr;
    TapTapManager* front = nullptr;
};

/// Puts the account into the scene: the stand-in service (its remembered account in `store`), the front
/// with the deployment's channel and credentials, the stand-in's login panel, and the front's calls into
/// the start screen and the toast. The front sets itself up at once and decides the start screen's
/// buttons at the next frame.
AccountScene BuildAccountScene(engine::Scene& scene, const DeploymentSettings& deployment, engine::SettingsStore* store,
                               UIManager& views);

/// The front's calls into the start screen and the toast, and the start screen as the asker of its
/// requests.
void ConnectAccountViews(TapTapManager& front, UIManager& views);
