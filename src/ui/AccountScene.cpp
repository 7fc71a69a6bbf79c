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
        service, AccountDeployment{deployment.accountClientId, deployment.accountClientToken, deployment.accountChannel});
    ConnectAccountViews(front, views);
    return {&service, &front};
}

void ConnectAccountViews(TapTapManager& front, UIManager& views) {
    engine::Ref<LoginView> start = views.loginView;
    engine::Ref<CommonTip> tip = views.commonTip;
    front.views.asker = [start] { return start ? start->AskerNow() : Asker(); };
    front.views.showLogin = [start] {
        if (LoginView* view = start.Get()) {
            view->ShowLogin();
        }
    };
    front.views.showTapLogin = [start] {
        if (LoginView* view = start.Get()) {
            view->ShowTapLogin();
        }
    };
    front.views.showTip = [tip](const std::string& text) {
        if (CommonTip* toast = tip.Get()) {
            toast->ShowView(text);
        }
    };
}
