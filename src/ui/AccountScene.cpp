#include "ui/AccountScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/account/StandInAccountService.h"
#include "services/account/TapTapManager.h"
#include "ui/CommonTip.h"
#include "ui/UIManager.h"
#include "ui/start/LoginView.h"
#include "ui/start/TapLoginView.h"

AccountScene BuildAccountScene(engine::Scene& scene, const DeploymentSettings& deployment, engine::SettingsStore* store,
                               UIManager& views) {
    engine::GameObject& object = scene.CreateObject("Account");
    auto& service = object.AddComponent<StandInAccountService>(deployment.accountStandIn, store);
    BuildTapLoginView(scene, service);
    auto& front = object.AddComponent<TapTapManager>(
        service,
        AccountDeployment{deployment.accountClientId, deployment.accountClientToken, deployment.accountChannel});
    ConnectAccountViews(front, views);
    return {&service, &front};
}

void ConnectAccountViews(TapTapManager& front, UIManager& views) {
    if (LoginView* start = views.loginView.Get()) {
        front.SetAsker(*start);
        start->FollowAccount(front);
    }
    if (CommonTip* tip = views.commonTip.Get()) {
        tip->Follow(front.tipShown);
    }
}
