#include "ui/start/TapLoginView.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "services/account/StandInAccountService.h"
#include "ui/UiWidgets.h"

namespace {

using engine::RectLayout;

// Above the views and under the advertising overlay: the platform's own screen over the game.
constexpr int kLoginOrder = 800;
constexpr engine::Color kInk{40, 40, 48, 255};
constexpr engine::Color kLight{255, 255, 255, 255};

} // namespace

void TapLoginView::Authorise() {
    if (StandInAccountService* standIn = service.Get()) {
        standIn->Authorise();
    }
}

void TapLoginView::Cancel() {
    if (StandInAccountService* standIn = service.Get()) {
        standIn->Cancel();
    }
}

TapLoginView& BuildTapLoginView(engine::Scene& scene, StandInAccountService& service) {
    engine::GameObject& canvas = scene.CreateObject("TapLoginViewCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kLoginOrder;
    engine::GameObject& root = ui::Widget(scene, canvas, "TapLoginView", RectLayout::Stretch());
    ui::AddImage(root, "", true).color = {0, 0, 0, 170};
    auto& view = root.AddComponent<TapLoginView>();
    view.service = service;
    engine::Ref<TapLoginView> self = view;

    constexpr engine::Vec2 kPanel{900, 600};
    engine::GameObject& panel = ui::Widget(scene, root, "Panel", {.sizeDelta = kPanel});
    ui::AddImage(panel, "", true).color = {246, 246, 250, 255};
    ui::AddLabel(ui::Widget(scene, panel, "Title", RectLayout::TopLeft({0, 40}, {kPanel.x, 80})), 48, kInk).text =
        "游戏平台账号登录";
    ui::AddLabel(ui::Widget(scene, panel, "Message", RectLayout::TopLeft({60, 150}, {kPanel.x - 120, 160})), 34, kInk)
        .text = "「修仙卡牌」请求使用你的公开资料（名字与头像）登录";
    const engine::Vec2 button{340, ui::kMinTouchTarget};
    struct Choice {
        const char* name;
        const char* caption;
        float x;
        engine::Color color;
        void (TapLoginView::*call)();
    };
    for (const Choice& choice : {Choice{"TapLoginView.Cancel", "取消", 70, {150, 150, 160, 255}, &TapLoginView::Cancel},
                                 Choice{"TapLoginView.Authorise",
                                        "授权登录",
                                        kPanel.x - 70 - button.x,
                                        {32, 190, 170, 255},
                                        &TapLoginView::Authorise}}) {
        engine::GameObject& object =
            ui::Widget(scene, panel, choice.name, RectLayout::TopLeft({choice.x, 390}, button));
        ui::AddImage(object, "", true).color = choice.color;
        object.AddComponent<engine::Button>().onClick = [self, call = choice.call] {
            if (TapLoginView* shown = self.Get()) {
                (shown->*call)();
            }
        };
        ui::AddLabel(ui::Widget(scene, object, "Caption", RectLayout::Stretch()), 42, kLight).text = choice.caption;
    }
    view.panelShown = service.loginPanelShown.Connect([object = engine::Ref<engine::GameObject>(root)](bool shown) {
        if (engine::GameObject* resolved = object.Get()) {
            resolved->SetActive(shown);
        }
    });
    root.SetActive(false);
    return view;
}
