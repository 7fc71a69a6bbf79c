#include "app/AccountSetup.h"

#include "app/QuitRequest.h"
#include "services/account/TapTapManager.h"
#include "ui/AccountScene.h"
#include "ui/UIManager.h"

namespace app {

engine::ScopedConnection SetUpAccount(engine::Scene& scene, const DeploymentSettings& deployment,
                                      engine::SettingsStore& store) {
    const AccountScene account = BuildAccountScene(scene, deployment, &store, *UIManager::Instance());
    return account.front->quitWanted.Connect(RequestQuit);
}

} // namespace app
