#include "ui/AdOverlayView.h"

#include "platform/Concat.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "services/ads/StandInAdService.h"
#include "ui/UiWidgets.h"

#include <cmath>

namespace {

// Above every view and dialog: an ad covers the game while it shows.
constexpr int kOverlayOrder = 900;
constexpr float kBannerHeight = 150;
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kPale{240, 230, 210, 255};

engine::RectLayout TopStrip(float top, float height) {
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 0},
            .pivot = {0.5f, 0},
            .anchoredPosition = {0, top},
            .sizeDelta = {0, height}};
}

} // namespace

void AdOverlayView::Show(const StandInAdDisplay& display) {
    // Every state except Hidden keeps the panel up, so it stays visible after the reward until the
    // video is closed. The banner is switched independently.
    video->SetActive(display.video != StandInAdDisplay::Video::Hidden);
    banner->SetActive(display.banner);
    // Rounded up so that the count does not reach 0 early: 4.2 seconds left reads 5, and 0.3 reads
    // 1.
    countdown->text = display.video == StandInAdDisplay::Video::Rewarded
                          ? std::string("奖励已获得，可关闭广告")
                          : engine::Concat(static_cast<int>(std::ceil(display.secondsLeft)), " 秒后可获得奖励");
}

void AdOverlayView::Close() {
    if (StandInAdService* standIn = service.Get()) {
        // Hides nothing itself, so the panel cannot disagree with the service's state.
        standIn->CloseVideo();
    }
}

AdOverlayView& BuildAdOverlay(engine::Scene& scene, StandInAdService& service) {
    engine::GameObject& root = scene.CreateObject("AdOverlayView");
    root.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    auto& view = root.AddComponent<AdOverlayView>();
    view.service = service;

    engine::GameObject& strip =
        ui::Widget(scene, root, "AdOverlayView.Banner",
                   {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, kBannerHeight}});
    ui::AddImage(strip, "panel_dark", true);
    ui::AddLabel(ui::Widget(scene, strip, "Text", engine::RectLayout::Stretch()), 40, kPale).text = "广告 · 横幅广告位";
    view.banner = strip;

    engine::GameObject& screen = ui::Widget(scene, root, "AdOverlayView.Video", engine::RectLayout::Stretch());
    // A plain rectangle: the video covers the game.
    ui::AddImage(screen, "", true).color = {12, 12, 18, 245};
    ui::AddLabel(ui::Widget(scene, screen, "Title", TopStrip(60, 90)), 56, kWhite).text = "广告";
    ui::AddLabel(
        ui::Widget(scene, screen, "Body", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .sizeDelta = {0, 160}}), 72,
        kPale)
        .text = "视频广告播放中";
    view.countdown = ui::AddLabel(ui::Widget(scene, screen, "Countdown", TopStrip(700, 80)), 44, kPale);
    engine::GameObject& close = ui::Widget(scene, screen, "AdOverlayView.Close",
                                           {.anchorMin = {1, 0},
                                            .anchorMax = {1, 0},
                                            .pivot = {1, 0},
                                            .anchoredPosition = {-40, 40},
                                            .sizeDelta = {ui::kMinTouchTarget, ui::kMinTouchTarget}});
    ui::AddButton(close, "btn_close", [ref = engine::Ref<AdOverlayView>(view)] {
        if (AdOverlayView* overlay = ref.Get()) {
            overlay->Close();
        }
    });
    view.video = screen;

    view.displayChanged =
        service.displayChanged.Connect([ref = engine::Ref<AdOverlayView>(view)](const StandInAdDisplay& display) {
            if (AdOverlayView* overlay = ref.Get()) {
                overlay->Show(display);
            }
        });
    view.Show(service.Display());
    return view;
}
