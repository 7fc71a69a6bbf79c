#include "app/AccountSetup.h"

#include "services/account/TapTapManager.h"
#include "ui/AccountScene.h"
#include "ui/UIManager.h"

#include <SDL.h>

namespace app {

void SetUpAccount(engine::Scene& scene, const DeploymentSettings& deployment, engine::SettingsStore& store) {
    const AccountScene account = BuildAccountScene(scene, deployment, &store, *UIManager::GetInstance());
    account.front->views.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
}

} // namespace app
