#include "ui/GameViewLayout.h"

#include "flow/ScreenFit.h"
#include "flow/TableScene.h"
#include "flow/shop/GameGoodIcon.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SafeArea.h"
#include "platform/widgets/UiLayout.h"
#include "ui/GameView.h"
#include "ui/UiWidgets.h"

#include <algorithm>

namespace {

using engine::RectLayout;
using engine::Vec2;
using ui::AddButton;
using ui::AddImage;
using ui::AddLabel;
using ui::AtTopRight;
using ui::kMinTouchTarget;
using ui::Widget;

using ui::kInk;
using ui::kLight;
constexpr float kMargin = 24;
constexpr Vec2 kShopEntrySize{200, 150};
// Four lines of the longest task at 12 dp, set closer than usual (still 1.2 em apart), beside the
// claim button; no taller, so the cards and craft bars below it keep their room.
constexpr Vec2 kTaskPanelSize{640, 160};
constexpr float kTaskLineSpacing = 0.82f;
constexpr Vec2 kClaimSize{160, kMinTouchTarget};
// Two lines of the longest pinned recipe.
constexpr Vec2 kPinnedSize{640, 92};
constexpr Vec2 kHungerSize{640, 60};
/// Lying down, the pinned line and the hunger warning stand right of the task panel, under the counters.
constexpr float kBesideTaskPanel = 100;
/// Upright, the shop is a grid of this many entries a row, and the panels stand in rows under the top one.
constexpr int kPortraitShopColumns = 4;
constexpr Vec2 kPortraitShopEntry{250, kShopEntrySize.y};
constexpr float kShopGap = 12;

// The table reaches under the HUD's edges: a panel shows a card beneath it faintly and lets presses
// through to it, so a card pushed under the HUD can still be taken out.
void AddPanel(engine::GameObject& object, const std::string& sprite) {
    // Alpha 225 of 255 is what lets the card beneath show faintly; the `false` is what lets
    // presses through.
    AddImage(object, sprite, false).color.a = 225;
}

RectLayout AtTopLeft(Vec2 position, Vec2 size) {
    return RectLayout::TopLeft(position, size);
}

RectLayout AtTopCentre(float y, Vec2 size, float fromCentre = 0) {
    return {.anchorMin = {0.5f, 0},
            .anchorMax = {0.5f, 0},
            .pivot = {0.5f, 0},
            .anchoredPosition = {fromCentre, y},
            .sizeDelta = size};
}

RectLayout AtCentre(Vec2 offset, Vec2 size) {
    return {.anchoredPosition = offset, .sizeDelta = size};
}

void BuildYearPanel(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    engine::GameObject& panel = Widget(scene, canvas, "YearPanel", AtTopLeft({kMargin, 16}, {440, 124}));
    AddPanel(panel, "panel_dark");
    view.coverPanels.emplace_back(panel);
    view.yearText = AddLabel(Widget(scene, panel, "yearText", AtTopLeft({20, 10}, {200, 56})), 38, kLight,
                             engine::HorizontalAlign::Left);
    AddImage(Widget(scene, panel, "TimeIcon", AtTopLeft({250, 16}, {44, 44})), "icon_time", false);
    view.timeText = AddLabel(Widget(scene, panel, "timeText", AtTopLeft({296, 10}, {124, 56})), 34, kLight,
                             engine::HorizontalAlign::Left);
    engine::GameObject& bar = Widget(scene, panel, "loading", AtTopLeft({20, 78}, {400, 28}));
    AddImage(bar, "bar_year_bg", false);
    // The fill sits 3 pixels inside the 400x28 background on every side: 400 - 6 = 394 wide and 28
    // - 6 = 22 high. Change both sizes together.
    auto& fill = AddImage(Widget(scene, bar, "Fill", AtTopLeft({3, 3}, {394, 22})), "bar_year_fill", false);
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    view.loading = fill;
}

// Wide and low, the claim button beside the text, so that cards dealt from the first pack spots stay in view.
void BuildTaskPanel(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    engine::GameObject& panel = Widget(scene, canvas, "TaskPanel", AtTopLeft({kMargin, 152}, kTaskPanelSize));
    AddPanel(panel, "panel_task");
    view.taskPanel = panel;
    view.coverPanels.emplace_back(panel);
    const float textWidth = kTaskPanelSize.x - kClaimSize.x - 18 - 2 * 12;
    auto& text = AddLabel(Widget(scene, panel, "yindaoInfo", AtTopLeft({18, 4}, {textWidth, kTaskPanelSize.y - 8})),
                          ui::kMinFontSize, kInk, engine::HorizontalAlign::Left);
    text.verticalAlign = engine::VerticalAlign::Top;
    text.lineSpacing = kTaskLineSpacing;
    view.yindaoInfo = text;
    engine::GameObject& claim =
        Widget(scene, panel, "GameView.getBtn", AtTopLeft({kTaskPanelSize.x - kClaimSize.x - 12, 8}, kClaimSize));
    view.getBtn = AddButton(claim, "btn_primary", [&view] { view.GetTask(); });
    auto& caption = AddLabel(Widget(scene, claim, "Caption", RectLayout::Stretch()), 34, kLight);
    caption.text = "领取奖励";
    caption.wrap = false;
}

void BuildCounters(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    engine::GameObject& row = Widget(scene, canvas, "Counters", AtTopCentre(16, {840, 88}));
    AddPanel(row, "panel_dark");
    view.counters = row;
    view.coverPanels.emplace_back(row);
    const struct {
        const char* icon;
        engine::Ref<engine::Label> GameView::*label;
        const char* name;
    } counters[] = {{"icon_food", &GameView::goodNum1, "goodNum1"},
                    {"icon_card", &GameView::goodNum2, "goodNum2"},
                    {"icon_stone", &GameView::goodNum3, "goodNum3"}};
    for (int i = 0; i < 3; ++i) {
        const float left = 20 + 280 * static_cast<float>(i);
        AddImage(Widget(scene, row, std::string(counters[i].name) + "Icon", AtTopLeft({left, 12}, {64, 64})),
                 counters[i].icon, false);
        view.*counters[i].label = AddLabel(Widget(scene, row, counters[i].name, AtTopLeft({left + 72, 12}, {180, 64})),
                                           38, kLight, engine::HorizontalAlign::Left);
    }
    auto& pinned = AddLabel(Widget(scene, canvas, "peifangInfo", AtTopCentre(112, kPinnedSize, kBesideTaskPanel)),
                            ui::kMinFontSize, kLight);
    view.peifangInfo = pinned;
    // Red on dark under the counters, where the eye goes for the food.
    engine::GameObject& hunger = Widget(scene, canvas, "hungerTips", AtTopCentre(212, kHungerSize, kBesideTaskPanel));
    AddImage(hunger, "panel_dark", false);
    view.hungerText = AddLabel(Widget(scene, hunger, "hungerText", RectLayout::Stretch()), 32, {255, 110, 90, 255});
    hunger.SetActive(false);
    view.hungerTips = hunger;
}

void BuildButtons(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    const Vec2 size{kMinTouchTarget, kMinTouchTarget};
    engine::GameObject& pause = Widget(scene, canvas, "GameView.stopBtn", AtTopRight({kMargin, 16}, size));
    view.stopBtn = AddButton(pause, "btn_small", [&view] { view.StopClick(); });
    engine::GameObject& on = Widget(scene, pause, "stopOn", RectLayout::Stretch());
    AddImage(on, "btn_pause", false);
    view.stopOn = on;
    engine::GameObject& off = Widget(scene, pause, "stopOff", RectLayout::Stretch());
    AddImage(off, "btn_play", false);
    off.SetActive(false);
    view.stopOff = off;

    engine::GameObject& book =
        Widget(scene, canvas, "GameView.peifangBtn", AtTopRight({kMargin + kMinTouchTarget + 20, 16}, size));
    view.peifangBtn = AddButton(book, "btn_small", [&view] { view.ShowPeifangView(); });
    AddImage(Widget(scene, book, "Icon", RectLayout::Stretch()), "btn_book", false);

    engine::GameObject& speed =
        Widget(scene, canvas, "GameView.speedBtn", AtTopRight({kMargin + 2 * (kMinTouchTarget + 20), 16}, size));
    view.speedBtn = AddButton(speed, "btn_small", [&view] { view.SpeedClick(); });
    view.speedText = AddLabel(Widget(scene, speed, "speedText", RectLayout::Stretch()), 44, kLight);
    view.speedText->text = "1×";
    view.coverPanels.insert(view.coverPanels.end(), {pause, book, speed});
}

void BuildSellPrompt(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    // Centred 180 pixels above the middle. It starts hidden and is left out of coverPanels, so it
    // does not keep cards away.
    engine::GameObject& prompt = Widget(scene, canvas, "cardTips", AtCentre({0, -180}, {760, 110}));
    AddImage(prompt, "panel_dark", false);
    view.cardtipText = AddLabel(Widget(scene, prompt, "cardtipText", RectLayout::Stretch()), 36, kLight);
    prompt.SetActive(false);
    view.cardTips = prompt;
}

engine::GameObject& BuildShopEntry(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& entry = scene.CreateObject("ShopEntry", parent);
    entry.AddComponent<engine::RectTransform>(RectLayout::TopLeft({0, 0}, kShopEntrySize));
    auto& good = entry.AddComponent<GameGoodIcon>();
    AddButton(entry, "shop_entry", [&good] { good.ClickGoodIcon(); });
    auto& name = AddLabel(Widget(scene, entry, "infoName", AtTopLeft({6, 4}, {188, 44})), ui::kMinFontSize, kInk);
    name.wrap = false;
    good.infoName = name;
    good.goodIcon = AddImage(Widget(scene, entry, "goodIcon", AtTopLeft({12, 48}, {72, 90})), "", false);
    good.goodIcon->sprite.atlas = "icons";
    AddImage(Widget(scene, entry, "StoneIcon", AtTopLeft({92, 74}, {40, 40})), "icon_stone", false);
    good.coinNum = AddLabel(Widget(scene, entry, "coinNum", AtTopLeft({134, 68}, {62, 52})), 32, kInk,
                            engine::HorizontalAlign::Left);
    return entry;
}

/// Lying down, each shop entry stands under its pack spot: world x maps to screen pixels from the
/// screen's centre at the home view. Upright, the spots lie too close together for that, so the
/// entries stand in a grid.
void PlaceShopEntry(engine::GameObject& entry, std::size_t index, const engine::Camera& home) {
    RectLayout layout{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .sizeDelta = kShopEntrySize};
    if (ScreenFit::IsUpright(home)) {
        const auto column = static_cast<float>(index % kPortraitShopColumns);
        const auto row = static_cast<float>(index / kPortraitShopColumns);
        const float step = kPortraitShopEntry.x + kShopGap;
        layout.anchoredPosition = {(column - (kPortraitShopColumns - 1) / 2.0f) * step,
                                   row * (kPortraitShopEntry.y + kShopGap)};
        layout.sizeDelta = kPortraitShopEntry;
    } else {
        const float centre = (kFirstPackSpotX + kPackSpotStep * static_cast<float>(index)) * home.PixelsPerUnit();
        layout.anchoredPosition = {centre, 0};
    }
    entry.GetComponent<engine::RectTransform>()->layout = layout;
}

/// Each shop entry stands under its pack spot: world x maps to screen pixels from the screen's centre.
void BuildShop(engine::Scene& scene, engine::GameObject& canvas, GameView& view) {
    engine::GameObject& list = Widget(scene, canvas, "shopList",
                                      {.anchorMin = {0.5f, 1},
                                       .anchorMax = {0.5f, 1},
                                       .pivot = {0.5f, 1},
                                       .anchoredPosition = {0, -4},
                                       .sizeDelta = {0, kShopEntrySize.y}});
    view.shopList = list;
    view._GameGoodIcon = engine::Prefab([&view](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& entry = BuildShopEntry(s, parent);
        // The clone being made becomes the next entry of the list.
        PlaceShopEntry(entry, view.GameGoodIcons.size(), ScreenFit::HomeView(s.GetCamera()));
        return entry;
    });
}

} // namespace

GameView& BuildGameView(engine::Scene& scene, engine::GameObject& canvas) {
    // The root must be a direct child of the canvas object, because HudCover looks for the Canvas
    // on the view's parent.
    engine::GameObject& root = scene.CreateObject("GameView", &canvas);
    auto& view = root.AddComponent<GameView>();
    // The panels and buttons keep to the safe area's edges, clear of a notch.
    engine::GameObject& safe = Widget(scene, root, "SafeArea", RectLayout::Stretch());
    safe.AddComponent<engine::SafeArea>();
    BuildYearPanel(scene, safe, view);
    BuildTaskPanel(scene, safe, view);
    BuildCounters(scene, safe, view);
    BuildButtons(scene, safe, view);
    BuildSellPrompt(scene, safe, view);
    // The shop row keeps its entries under their pack spots, so only the bottom inset moves it.
    engine::GameObject& shopRow = Widget(scene, root, "ShopArea", RectLayout::Stretch());
    shopRow.AddComponent<engine::SafeArea>().sides = false;
    BuildShop(scene, shopRow, view);
    return view;
}

void LayOutGameView(GameView& view, const engine::Camera& camera) {
    const engine::Camera home = ScreenFit::HomeView(camera);
    const bool upright = ScreenFit::IsUpright(home);
    // Lying down, the counters take the top row's middle and the task panel the left under the year;
    // upright, the top row has room only for the year and the buttons, so the rest stands in rows below.
    const float countersTop = upright ? 176 : 16;
    const auto place = [](const engine::Ref<engine::GameObject>& object, const RectLayout& layout) {
        if (engine::GameObject* target = object.Get()) {
            target->GetComponent<engine::RectTransform>()->layout = layout;
        }
    };
    const float beside = upright ? 0 : kBesideTaskPanel;
    place(view.counters, AtTopCentre(countersTop, {840, 88}));
    place(engine::Ref<engine::GameObject>(view.peifangInfo->gameObject()),
          AtTopCentre(countersTop + 96, kPinnedSize, beside));
    place(view.hungerTips, AtTopCentre(countersTop + 96 + kPinnedSize.y + 8, kHungerSize, beside));
    place(view.taskPanel,
          AtTopLeft({kMargin, upright ? countersTop + 96 + kPinnedSize.y + kHungerSize.y + 24 : 152}, kTaskPanelSize));
    if (engine::GameObject* list = view.shopList.Get()) {
        const std::size_t entries = std::max<std::size_t>(view.GameGoodIcons.size(), 1);
        const auto rows = static_cast<float>(upright ? (entries + kPortraitShopColumns - 1) / kPortraitShopColumns : 1);
        list->GetComponent<engine::RectTransform>()->layout.sizeDelta.y =
            rows * (kShopEntrySize.y + kShopGap) - kShopGap;
    }
    for (std::size_t i = 0; i < view.GameGoodIcons.size(); ++i) {
        PlaceShopEntry(view.GameGoodIcons[i]->gameObject(), i, home);
    }
}

std::vector<engine::Rect> HudCover(const GameView& view, const engine::Camera& camera) {
    std::vector<engine::Rect> cover;
    const engine::GameObject* canvasObject = view.gameObject().Parent();
    const auto* canvas = canvasObject != nullptr ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    if (canvas == nullptr || !view.gameObject().ActiveInHierarchy()) {
        return cover;
    }
    const engine::GameObject* shopList = view.shopList.Get();
    engine::WalkCanvas(*canvas, camera, [&](const engine::UiNode& node) {
        const bool panel = std::any_of(view.coverPanels.begin(), view.coverPanels.end(),
                                       [&](const auto& p) { return p.Get() == node.object; });
        const bool shopEntry = shopList != nullptr && node.object->Parent() == shopList;
        if (panel || shopEntry) {
            cover.push_back(node.rect);
        }
    });
    return cover;
}
