#include "ui/UiScene.h"

#include "flow/GameControll.h"
#include "flow/TableRoom.h"
#include "flow/year/YearCycle.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "ui/CardInfoView.h"
#include "ui/CommonTip.h"
#include "ui/GameView.h"
#include "ui/GameViewLayout.h"
#include "ui/TipsView.h"
#include "ui/UIManager.h"
#include "ui/UiWidgets.h"
#include "ui/WidgetOnTable.h"
#include "ui/book/PeifangView.h"
#include "ui/book/PeifangViewLayout.h"
#include "ui/dialogs/Dialogs.h"

namespace {

using engine::RectLayout;

constexpr engine::Color kLight{255, 246, 224, 255};
// The banner's scroll is pale: its texts are written in ink.
constexpr engine::Color kBannerInk{128, 36, 24, 255};
constexpr engine::Color kBannerSubtitle{72, 46, 26, 255};
// The HUD lies under the recipe book, the book under the toast, and all of them under the year banner.
constexpr int kHudOrder = 10;
constexpr int kBookOrder = 20;
constexpr int kToastOrder = 30;
constexpr int kBannerOrder = 40;

// Makes a new root object on every call, so call it once for each layer. A higher order lies on
// top.
engine::GameObject& ScreenCanvas(engine::Scene& scene, const char* name, int order) {
    engine::GameObject& object = scene.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = order;
    return object;
}

CommonTip& BuildCommonTip(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("CommonTip", &ScreenCanvas(scene, "ToastCanvas", kToastOrder));
    auto& tip = root.AddComponent<CommonTip>();
    engine::GameObject& panel =
        ui::Widget(scene, root, "tipTrans", {.anchoredPosition = {0, -60}, .sizeDelta = {640, 110}});
    ui::AddImage(panel, "panel_toast", false);
    tip.tipTrans = panel;
    tip.tipText = ui::AddLabel(ui::Widget(scene, panel, "tipText", RectLayout::Stretch()), 38, kLight);
    root.SetActive(false);
    return tip;
}

TipsView& BuildTipsView(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("TipsView", &ScreenCanvas(scene, "BannerCanvas", kBannerOrder));
    auto& tips = root.AddComponent<TipsView>();
    engine::GameObject& banner =
        ui::Widget(scene, root, "Banner", {.anchoredPosition = {0, -40}, .sizeDelta = {960, 280}});
    ui::AddImage(banner, "banner_year", true);
    tips.yearText =
        ui::AddLabel(ui::Widget(scene, banner, "yearText", RectLayout::TopLeft({0, 40}, {960, 120})), 84, kBannerInk);
    tips.tipText = ui::AddLabel(ui::Widget(scene, banner, "tipText", RectLayout::TopLeft({0, 170}, {960, 60})), 40,
                                kBannerSubtitle);
    root.SetActive(false);
    return tips;
}

} // namespace

UIManager& BuildUiScene(engine::Scene& scene) {
    auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
    GameView& gameView = BuildGameView(scene, ScreenCanvas(scene, "HudCanvas", kHudOrder));
    manager.cardInfoView = CardInfoView::Build(scene, ScreenCanvas(scene, "CardInfoCanvas", kHudOrder + 1));
    gameView.gameObject().SetActive(false);
    manager.gameView = gameView;
    manager.peifangView = BuildPeifangView(scene, ScreenCanvas(scene, "BookCanvas", kBookOrder));
    manager.commonTip = BuildCommonTip(scene);
    manager.tipsView = BuildTipsView(scene);

    GameControll* controll = GameControll::Instance();
    if (controll != nullptr && gameView.peifangBtn) {
        gameView.peifangBtn->gameObject().AddComponent<WidgetOnTable>().target = controll->aniendPos;
    }
    if (TableRoom* room = controll != nullptr ? controll->room.Get() : nullptr) {
        room->SetOverlay(gameView);
    }
    if (controll != nullptr && controll->yearCycle) {
        controll->yearCycle->SetBanner(*manager.tipsView);
        gameView.FollowYear(*controll->yearCycle);
    }
    BuildDialogs(scene, manager);
    return manager;
}
