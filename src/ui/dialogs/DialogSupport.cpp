#include "ui/dialogs/DialogSupport.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "services/ads/AndroidTest.h"
#include "services/audio/AudioManager.h"
#include "ui/UiView.h"
#include "ui/UiWidgets.h"

namespace {

using engine::RectLayout;

// Above the HUD, the toast and the year banner; under the advertising overlay.
constexpr int kDialogOrder = 50;
constexpr engine::Vec2 kPanelSize{960, 640};
constexpr engine::Vec2 kButtonSize{340, ui::kMinTouchTarget};
constexpr float kButtonGap = 60;
constexpr engine::Color kInk{70, 40, 20, 255};
constexpr engine::Color kLight{255, 246, 224, 255};

void PlayDialogEffect(const char* clip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayEffect(clip, 0.6f);
    }
}

} // namespace

void PlayClickSound() {
    PlayDialogEffect("sound/click");
}

void PlayPopUpSound() {
    PlayDialogEffect("sound/tanchuang");
}

void OpenBanner(const UiView& asker) {
    if (AndroidTest* ads = AndroidTest::Instance()) {
        ads->OpenBanner(asker.AskerNow());
    }
}

void CloseBanner(const UiView& asker) {
    if (AndroidTest* ads = AndroidTest::Instance()) {
        ads->CloseBanner(asker.AskerNow());
    }
}

void LoadReward(const UiView& asker, EventEnum event) {
    if (AndroidTest* ads = AndroidTest::Instance()) {
        ads->LoadReward(event, asker.AskerNow());
    }
}

engine::GameObject& BuildDialog(engine::Scene& scene, const std::string& viewName, const std::string& title,
                                const std::vector<DialogButton>& buttons, engine::Ref<engine::Label>& message) {
    engine::GameObject& canvas = scene.CreateObject(viewName + "Canvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kDialogOrder;
    engine::GameObject& root = ui::Widget(scene, canvas, viewName, RectLayout::Stretch());
    // A plain rectangle that darkens the table.
    ui::AddImage(root, "", true).color = {0, 0, 0, 150};

    engine::GameObject& panel = ui::Widget(scene, root, "Panel", {.sizeDelta = kPanelSize});
    ui::AddImage(panel, "panel", true);
    ui::AddLabel(ui::Widget(scene, panel, "Title", RectLayout::TopLeft({0, 50}, {kPanelSize.x, 90})), 56, kInk).text =
        title;
    message = ui::AddLabel(
        ui::Widget(scene, panel, "Message", RectLayout::TopLeft({60, 170}, {kPanelSize.x - 120, 220})), 44, kInk);

    const float rowWidth =
        static_cast<float>(buttons.size()) * kButtonSize.x + static_cast<float>(buttons.size() - 1) * kButtonGap;
    float x = (kPanelSize.x - rowWidth) / 2;
    for (const DialogButton& button : buttons) {
        engine::GameObject& object = ui::Widget(scene, panel, button.name, RectLayout::TopLeft({x, 430}, kButtonSize));
        ui::AddButton(object, "btn_primary", button.onClick);
        ui::AddLabel(ui::Widget(scene, object, "Caption", RectLayout::Stretch()), 44, kLight).text = button.caption;
        x += kButtonSize.x + kButtonGap;
    }
    root.SetActive(false);
    return root;
}
