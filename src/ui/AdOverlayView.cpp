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

#include <cmath>

namespace {

// Above every view and dialog: an ad covers the game while it shows.
constexpr int kOverlayOrder = 900;
constexpr float kBannerHeight = 150;

engine::GameObject& Widget(engine::Scene& scene, engine::GameObject& parent, std::string name, engine::RectLayout layout) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>(layout);
    return object;
}

engine::Label& AddText(engine::GameObject& object, std::string text, float size, engine::Color color) {
    auto& label = object.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

engine::RectLayout TopStrip(float top, float height) {
    return {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, top}, .sizeDelta = {0, height}};
}

} // namespace

void AdOverlayView::OnDestroy() {
    if (StandInAdService* standIn = service.Get()) {
        standIn->onDisplayChanged = nullptr;
    }
}

void AdOverlayView::Show(const StandInAdDisplay& display) {
    video->SetActive(display.video != StandInAdDisplay::Video::Hidden);
    banner->SetActive(display.banner);
    countdown->text = display.video == StandInAdDisplay::Video::Rewarded
                          ? std::string("奖励已获得，可关闭广告")
                          : engine::Concat(static_cast<int>(std::ceil(display.secondsLeft)), " 秒后可获得奖励");
}

void AdOverlayView::Close() {
    if (StandInAdService* standIn = service.Get()) {
        standIn->CloseVideo();
    }
}

AdOverlayView& BuildAdOverlay(engine::Scene& scene, StandInAdService& service) {
    engine::GameObject& root = scene.CreateObject("AdOverlayView");
    root.AddComponent<engine::Canvas>().sortingOrder = kOverlayOrder;
    auto& view = root.AddComponent<AdOverlayView>();
    view.service = service;

    engine::GameObject& strip = Widget(scene, root, "AdOverlayView.Banner",
                                       {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, kBannerHeight}});
    auto& stripLook = strip.AddComponent<engine::Image>();
    stripLook.sprite = {"ui", "panel_dark"};
    AddText(Widget(scene, strip, "Text", engine::RectLayout::Stretch()), "广告 · 横幅广告位", 40, {240, 230, 210, 255});
    view.banner = strip;

    engine::GameObject& screen = Widget(scene, root, "AdOverlayView.Video", engine::RectLayout::Stretch());
    auto& dim = screen.AddComponent<engine::Image>();
    dim.sprite = {"ui", "dim"};
    dim.color = {10, 10, 16, 240};
    AddText(Widget(scene, screen, "Title", TopStrip(60, 90)), "广告", 56, {255, 255, 255, 255});
    AddText(Widget(scene, screen, "Body", {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .sizeDelta = {0, 160}}),
            "视频广告播放中", 72, {255, 240, 200, 255});
    view.countdown = AddText(Widget(scene, screen, "Countdown", TopStrip(700, 80)), "", 44, {230, 230, 230, 255});
    engine::GameObject& close = Widget(scene, screen, "AdOverlayView.Close",
                                       {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                        .anchoredPosition = {-40, 40}, .sizeDelta = {150, 150}});
    close.AddComponent<engine::Image>().sprite = {"ui", "btn_close"};
    close.AddComponent<engine::Button>().onClick = [ref = engine::Ref<AdOverlayView>(view)] {
        if (AdOverlayView* overlay = ref.Get()) {
            overlay->Close();
        }
    };
    view.video = screen;

    service.onDisplayChanged = [ref = engine::Ref<AdOverlayView>(view)](const StandInAdDisplay& display) {
        if (AdOverlayView* overlay = ref.Get()) {
            overlay->Show(display);
        }
    };
    view.Show(service.Display());
    return view;
}
