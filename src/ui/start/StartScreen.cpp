#include "ui/start/StartScreen.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/FitInSafeArea.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LineBreaker.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Utf8.h"
#include "ui/UIManager.h"
#include "ui/UiWidgets.h"
#include "ui/start/AgreementView.h"
#include "ui/start/LoginView.h"
#include "ui/start/SettingView.h"

#include <string>
#include <vector>

namespace {

using engine::RectLayout;
using engine::Vec2;

// Over the HUD and under the toast, so that the login's tips show on it.
constexpr int kStartOrder = 20;
// Higher than kStartOrder, 25 against 20, so the agreements and the settings cover the start
// screen they are opened from.
constexpr int kStartDialogOrder = 25;
constexpr engine::Color kInk{70, 40, 20, 255};
constexpr engine::Color kLight{255, 246, 224, 255};
constexpr engine::Color kLink{255, 214, 120, 255};
// Sets the height of the buttons and links and the side of the square switches, so a larger
// minimum touch size moves the layouts that are computed from it.
constexpr float kTouch = ui::kMinTouchTarget;
constexpr Vec2 kMainButton{520, kTouch};

// Used both for drawing the agreement text and for estimating its line breaks; the two must stay
// the same or the label heights no longer fit.
constexpr float kAgreementFont = 34;
// The font's line skip is about 1.45 of its size; a little more keeps an estimate from clipping a line.
constexpr float kLineHeight = 1.5f * kAgreementFont;

// Turns a method of a view into a button handler. The reference is resolved at each tap, so a tap
// after the view is gone does nothing.
template <class View>
std::function<void()> Call(engine::Ref<View> view, void (View::*operation)()) {
    return [view, operation] {
        if (View* resolved = view.Get()) {
            (resolved->*operation)();
        }
    };
}

RectLayout Centred(Vec2 offset, Vec2 size) {
    return {.anchoredPosition = offset, .sizeDelta = size};
}

engine::GameObject& CaptionButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                                  const RectLayout& layout, const char* sprite, const char* caption, float fontSize,
                                  std::function<void()> onClick) {
    engine::GameObject& object = ui::Widget(scene, parent, std::move(name), layout);
    ui::AddButton(object, sprite, std::move(onClick));
    ui::AddLabel(ui::Widget(scene, object, "Caption", RectLayout::Stretch()), fontSize, kLight).text = caption;
    return object;
}

// The off picture sits on the switch itself and stays in place; the on picture is a child laid
// over it, which the toggle uses as its checkmark. It starts hidden, and the views set the real
// state later from the stored answers.
engine::Toggle& Switch(engine::Scene& scene, engine::GameObject& parent, std::string name, const RectLayout& layout) {
    engine::GameObject& object = ui::Widget(scene, parent, std::move(name), layout);
    ui::AddImage(object, "toggle_off", true);
    auto& toggle = object.AddComponent<engine::Toggle>();
    engine::GameObject& mark = ui::Widget(scene, object, "Checkmark", RectLayout::Stretch());
    ui::AddImage(mark, "toggle_on", false);
    toggle.checkmark = mark;
    mark.SetActive(false);
    return toggle;
}

// Views are shown and hidden at their root below this canvas; the canvas itself stays active.
engine::GameObject& ScreenCanvas(engine::Scene& scene, const std::string& name, int order) {
    engine::GameObject& canvas = scene.CreateObject(name + "Canvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = order;
    return canvas;
}

LoginView& BuildLoginView(engine::Scene& scene) {
    engine::GameObject& root =
        ui::Widget(scene, ScreenCanvas(scene, "LoginView", kStartOrder), "LoginView", RectLayout::Stretch());
    ui::AddImage(root, "", true).color = {30, 42, 36, 255};
    auto& view = root.AddComponent<LoginView>();
    engine::Ref<LoginView> self = view;
    ui::AddImage(ui::Widget(scene, root, "Logo", Centred({0, -300}, {640, 220})), "title_logo", false);

    view.gameStart = CaptionButton(scene, root, "LoginView.GameStart", Centred({0, 0}, kMainButton), "btn_primary",
                                   "开始游戏", 48, Call(self, &LoginView::GameStart));
    view.gameagain = CaptionButton(scene, root, "LoginView.GameAgainClick", Centred({0, 180}, kMainButton),
                                   "btn_secondary", "继续游戏", 48, Call(self, &LoginView::GameAgainClick));
    view.gameTapLogin = CaptionButton(scene, root, "LoginView.TapLogin", Centred({0, 0}, kMainButton), "btn_primary",
                                      "登录", 48, Call(self, &LoginView::TapLogin));
    CaptionButton(scene, root, "LoginView.OpenSettingView",
                  {.anchorMin = {1, 0},
                   .anchorMax = {1, 0},
                   .pivot = {1, 0},
                   .anchoredPosition = {-40, 40},
                   .sizeDelta = {kTouch, kTouch}},
                  "btn_settings", "", 1, Call(self, &LoginView::OpenSettingView));

    engine::GameObject& loading = ui::Widget(scene, root, "Loading", Centred({0, 120}, {820, 120}));
    ui::AddLabel(ui::Widget(scene, loading, "Text", RectLayout::TopLeft({0, 0}, {820, 60})), 36, kLight).text =
        "正在进入修仙世界…";
    engine::GameObject& bar = ui::Widget(scene, loading, "Bar", RectLayout::TopLeft({10, 76}, {800, 28}));
    ui::AddImage(bar, "bar_year_bg", false);
    engine::Image& fill = ui::AddImage(ui::Widget(scene, bar, "Fill", RectLayout::Stretch()), "bar_year_fill", false);
    fill.fillMethod = engine::FillMethod::Horizontal;
    view.loadingrect = loading;
    view.loadingrectImg = fill;

    // The agreement line along the bottom: the switch, then the two texts as links.
    engine::GameObject& line = ui::Widget(scene, root, "Agreement",
                                          {.anchorMin = {0.5f, 1},
                                           .anchorMax = {0.5f, 1},
                                           .pivot = {0.5f, 1},
                                           .anchoredPosition = {0, -30},
                                           .sizeDelta = {960, kTouch}});
    view._isTongyi = Switch(scene, line, "LoginView.isTongyi", RectLayout::TopLeft({0, 0}, {kTouch, kTouch}));
    for (auto [name, text, x] :
         {std::tuple{"agreeText", "我已阅读并同意", kTouch + 10}, std::tuple{"andText", "和", 660.0f}}) {
        ui::AddLabel(ui::Widget(scene, line, name, RectLayout::TopLeft({x, 0}, {260, kTouch})), 36, kLight,
                     engine::HorizontalAlign::Left)
            .text = text;
    }
    for (auto [name, caption, x, operation] :
         {std::tuple{"LoginView.OpenYonghu", "《用户协议》", 410.0f, &LoginView::OpenYonghu},
          std::tuple{"LoginView.OpenYinsi", "《隐私政策》", 710.0f, &LoginView::OpenYinsi}}) {
        engine::GameObject& link = ui::Widget(scene, line, name, RectLayout::TopLeft({x, 0}, {250, kTouch}));
        ui::AddImage(link, "", true).color = {0, 0, 0, 0};
        link.AddComponent<engine::Button>().onClick = Call(self, operation);
        ui::AddLabel(ui::Widget(scene, link, "Caption", RectLayout::Stretch()), 36, kLink).text = caption;
    }

    for (const engine::Ref<engine::GameObject>& hidden :
         {view.gameStart, view.gameagain, view.gameTapLogin, view.loadingrect}) {
        hidden->SetActive(false);
    }
    root.SetActive(false);
    return view;
}

/// The agreement's paragraphs, one label each; `SizeParagraphs` gives them their heights.
void FillAgreementText(engine::Scene& scene, engine::GameObject& list, const std::string& text) {
    std::size_t at = 0;
    int index = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\n\n", at);
        const std::string paragraph = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 2;
        if (paragraph.empty()) {
            continue;
        }
        // Full width; the list reads the height from sizeDelta.
        engine::GameObject& label =
            ui::Widget(scene, list, "Paragraph" + std::to_string(index++),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0, 0}, .sizeDelta = {0, 0}});
        engine::Label& words = ui::AddLabel(label, kAgreementFont, kInk, engine::HorizontalAlign::Left);
        words.verticalAlign = engine::VerticalAlign::Top;
        words.text = paragraph;
        words.richText = false;
    }
}

/// Makes each paragraph of the list as tall as its lines at `width` (estimated at the font size: CJK
/// characters are square, Latin ones about half as wide).
void SizeParagraphs(engine::GameObject& list, float width) {
    for (engine::GameObject* paragraph : list.Children()) {
        const auto* words = paragraph->GetComponent<engine::Label>();
        auto* transform = paragraph->GetComponent<engine::RectTransform>();
        if (words == nullptr || transform == nullptr) {
            continue;
        }
        const std::size_t lines =
            engine::BreakLines(engine::DecodeUtf8(words->text), width, [](char32_t code) {
                return engine::IsCjk(code) || code > 0x2000 ? kAgreementFont : 0.55f * kAgreementFont;
            }).size();
        transform->layout.sizeDelta.y = static_cast<float>(lines) * kLineHeight;
    }
}

/// The title along the top, the text under it and the two buttons along the bottom of a panel of `size`.
void LayOutAgreement(engine::GameObject& heading, engine::GameObject& text, engine::GameObject& cancel,
                     engine::GameObject& ok, Vec2 size) {
    constexpr float kSide = 80;
    constexpr float kTextTop = 120;
    constexpr Vec2 kButton{380, kTouch};
    const float buttonsTop = size.y - 170;
    const Vec2 textArea{size.x - 2 * kSide, buttonsTop - 30 - kTextTop};
    ui::Place(heading, RectLayout::TopLeft({0, 30}, {size.x, 80}));
    ui::Place(text, RectLayout::TopLeft({kSide, kTextTop}, textArea));
    SizeParagraphs(text, textArea.x - 20);
    ui::Place(cancel, RectLayout::TopLeft({size.x / 2 - kButton.x - 40, buttonsTop}, kButton));
    ui::Place(ok, RectLayout::TopLeft({size.x / 2 + 40, buttonsTop}, kButton));
}

template <class View>
View& BuildAgreementView(engine::Scene& scene, const std::string& name, const char* title, const std::string& text) {
    engine::GameObject& root =
        ui::Widget(scene, ScreenCanvas(scene, name, kStartDialogOrder), name, RectLayout::Stretch());
    ui::AddImage(root, "", true).color = {0, 0, 0, 160};
    View& view = root.template AddComponent<View>();
    engine::Ref<View> self = view;
    // Lying down a wide panel; upright a tall one, its text as large and in narrower lines.
    constexpr Vec2 kPanel{1500, 1000};
    constexpr Vec2 kUprightPanel{1000, 1700};
    engine::GameObject& panel = ui::Widget(scene, root, "Panel", {.sizeDelta = kPanel});
    ui::AddImage(panel, "panel", true);
    engine::GameObject& heading = ui::Widget(scene, panel, "Title", {});
    ui::AddLabel(heading, 52, kInk).text = title;

    engine::GameObject& area = ui::Widget(scene, panel, name + ".Text", {});
    ui::AddImage(area, "", true).color = {255, 250, 236, 90};
    auto& list = area.AddComponent<engine::ScrollList>();
    list.spacing = 18;
    list.padding = 10;
    view.text = list;
    FillAgreementText(scene, area, text);

    engine::GameObject& cancel = CaptionButton(scene, panel, name + ".CancelClick", {}, "btn_secondary", "不同意", 44,
                                               Call<AgreementView>(self, &AgreementView::CancelClick));
    engine::GameObject& ok = CaptionButton(scene, panel, name + ".OkClick", {}, "btn_primary", "同意", 44,
                                           Call<AgreementView>(self, &AgreementView::OkClick));
    auto& fit = panel.AddComponent<engine::FitInSafeArea>();
    fit.uprightSize = kUprightPanel;
    // The parts live as long as the panel that lays them out.
    fit.layOut = [&heading, &area, &cancel, &ok](Vec2 size) { LayOutAgreement(heading, area, cancel, ok, size); };
    root.SetActive(false);
    return view;
}

SettingView& BuildSettingView(engine::Scene& scene) {
    engine::GameObject& root =
        ui::Widget(scene, ScreenCanvas(scene, "SettingView", kStartDialogOrder), "SettingView", RectLayout::Stretch());
    ui::AddImage(root, "", true).color = {0, 0, 0, 160};
    auto& view = root.AddComponent<SettingView>();
    constexpr Vec2 kPanel{900, 680};
    engine::GameObject& panel = ui::Widget(scene, root, "Panel", {.sizeDelta = kPanel});
    ui::AddImage(panel, "panel", true);
    ui::AddLabel(ui::Widget(scene, panel, "Title", RectLayout::TopLeft({0, 40}, {kPanel.x, 80})), 52, kInk).text =
        "设置";
    float y = 160;
    for (auto [field, name, caption] : {std::tuple{&SettingView::musicToggle, "SettingView.musicToggle", "音乐"},
                                        std::tuple{&SettingView::effectToggle, "SettingView.effectToggle", "音效"}}) {
        ui::AddLabel(
            ui::Widget(scene, panel, std::string(name) + ".Caption", RectLayout::TopLeft({200, y}, {300, kTouch})), 44,
            kInk, engine::HorizontalAlign::Left)
            .text = caption;
        view.*field = Switch(scene, panel, name, RectLayout::TopLeft({kPanel.x - 200 - kTouch, y}, {kTouch, kTouch}));
        y += kTouch + 30;
    }
    CaptionButton(scene, panel, "SettingView.CloseView",
                  RectLayout::TopLeft({(kPanel.x - 340) / 2, 480}, {340, kTouch}), "btn_primary", "关闭", 44,
                  Call(engine::Ref<SettingView>(view), &SettingView::CloseView));
    root.SetActive(false);
    return view;
}

// A text that cannot be read is logged and replaced by a fixed line, so the view is still built
// and its buttons still work.
std::string AgreementText(const engine::ResourceProvider& content, const char* path) {
    std::optional<std::string> text = content.Read(path);
    if (!text) {
        engine::Log::Write(std::string("cannot read ") + path + "; the view shows a placeholder");
        return "内容暂时无法显示，请重新安装游戏。";
    }
    // The string lives inside the optional, so without the move it would be copied.
    return std::move(*text);
}

} // namespace

void BuildStartScreen(engine::Scene& scene, UIManager& manager, const engine::ResourceProvider& content) {
    manager.loginView = BuildLoginView(scene);
    manager.yonghuView = BuildAgreementView<YonghuView>(scene, "YonghuView", "用户协议",
                                                        AgreementText(content, "text/user-agreement.txt"));
    manager.yinsiView = BuildAgreementView<YinsiView>(scene, "YinsiView", "隐私政策",
                                                      AgreementText(content, "text/privacy-policy.txt"));
    manager.settingView = BuildSettingView(scene);
}
