#include "ui/book/PeifangViewLayout.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FitInSafeArea.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiWidgets.h"
#include "ui/book/PeifangView.h"
#include "ui/book/TypeIcon.h"
#include "ui/book/TypeListIcon.h"
#include "ui/book/VecLayoutContent.h"

namespace {

using engine::RectLayout;
using engine::Vec2;
using namespace ui;

constexpr engine::Color kFaded{110, 86, 60, 255};
// The book keeps clear of the ad banner along the bottom of the screen.
constexpr Vec2 kPanelSize{1680, 890};
constexpr float kPanelTop = 20;
constexpr float kColumnWidth = 600;
/// Rows are a finger's height: the book is read and tapped on a phone.
constexpr float kRowHeight = kMinTouchTarget;
constexpr int kIngredientSlots = 8;
constexpr Vec2 kFieldSize{500, kMinTouchTarget};
constexpr Vec2 kSwitchSize{360, kMinTouchTarget};
constexpr Vec2 kDetailSize{kPanelSize.x - 40 - kColumnWidth - 40 - 40, kPanelSize.y - 160};
// Upright the book stands as a tall panel: the filter under the title, the recipe shown, then the list.
constexpr Vec2 kUprightPanelSize{40 + kDetailSize.x + 40, 1700};

engine::GameObject& BuildHeader(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& header =
        Widget(scene, *parent, "TypeIcon", RectLayout::TopLeft({0, 0}, {kColumnWidth, kRowHeight}));
    auto& typeIcon = header.AddComponent<TypeIcon>();
    AddButton(header, "book_header", [&typeIcon] { typeIcon.ClickInfo(); });
    engine::GameObject& open = Widget(scene, header, "image1", RectLayout::TopLeft({24, 48}, {48, 48}));
    AddImage(open, "arrow_open", false);
    typeIcon.image1 = open;
    engine::GameObject& closed = Widget(scene, header, "image2", RectLayout::TopLeft({24, 48}, {48, 48}));
    AddImage(closed, "arrow_closed", false);
    typeIcon.image2 = closed;
    auto& name =
        AddLabel(Widget(scene, header, "_typeName", RectLayout::TopLeft({92, 0}, {kColumnWidth - 110, kRowHeight})), 46,
                 kLight, engine::HorizontalAlign::Left);
    name.wrap = false;
    typeIcon._typeName = name;
    return header;
}

engine::GameObject& BuildEntry(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& entry =
        Widget(scene, *parent, "TypeListIcon", RectLayout::TopLeft({24, 0}, {kColumnWidth - 24, kRowHeight}));
    auto& listIcon = entry.AddComponent<TypeListIcon>();
    AddImage(entry, "book_entry", true);
    auto& toggle = entry.AddComponent<engine::Toggle>();
    engine::GameObject& selected = Widget(scene, entry, "Selected", RectLayout::Stretch());
    AddImage(selected, "book_entry_selected", false);
    toggle.checkmark = selected;
    toggle.SetIsOnWithoutNotify(false);
    listIcon.toggle = toggle;
    auto& text = AddLabel(Widget(scene, entry, "text", RectLayout::TopLeft({40, 0}, {kColumnWidth - 90, kRowHeight})),
                          40, kInk, engine::HorizontalAlign::Left);
    text.wrap = false;
    listIcon.text = text;
    return entry;
}

/// A switch drawn as a wide button: its box on the left, its caption beside it; off at first.
engine::Toggle& CaptionedSwitch(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                const RectLayout& layout, const char* caption) {
    engine::GameObject& object = Widget(scene, parent, name, layout);
    AddImage(object, "btn_secondary", true);
    auto& toggle = object.AddComponent<engine::Toggle>();
    AddImage(Widget(scene, object, "Off", RectLayout::TopLeft({20, 36}, {72, 72})), "toggle_off", false);
    engine::GameObject& on = Widget(scene, object, "On", RectLayout::TopLeft({20, 36}, {72, 72}));
    AddImage(on, "toggle_on", false);
    toggle.checkmark = on;
    toggle.SetIsOnWithoutNotify(false);
    auto& text = AddLabel(
        Widget(scene, object, "Caption", RectLayout::TopLeft({104, 0}, {layout.sizeDelta.x - 120, kMinTouchTarget})),
        38, kLight, engine::HorizontalAlign::Left);
    text.text = caption;
    text.wrap = false;
    return toggle;
}

// The name filter and the "can make now" switch, for every category.
void BuildFilter(engine::Scene& scene, engine::GameObject& panel, PeifangView& view) {
    engine::GameObject& field = Widget(scene, panel, "PeifangView.filter", RectLayout::TopLeft({}, kFieldSize));
    AddImage(field, "book_entry", true);
    auto& text = field.AddComponent<engine::TextField>();
    text.label = AddLabel(
        Widget(scene, field, "Text", RectLayout::TopLeft({28, 0}, {kFieldSize.x - 28 - kMinTouchTarget, kFieldSize.y})),
        40, kInk, engine::HorizontalAlign::Left);
    text.label->wrap = false;
    text.placeholder = "按名称查找";
    text.textColor = kInk;
    text.placeholderColor = kFaded;
    view.filterField = text;

    // A cross at the field's right end empties it with one tap; it shows only while there is text to clear.
    engine::GameObject& clear =
        Widget(scene, field, "PeifangView.clearFilter", AtTopRight({0, 0}, {kMinTouchTarget, kMinTouchTarget}));
    AddButton(clear, "dim", [&text] { text.SetText({}); });
    clear.GetComponent<engine::Image>()->color.a = 0;
    AddLabel(Widget(scene, clear, "Cross", RectLayout::Stretch()), 64, kFaded).text = "×";
    clear.SetActive(false);
    text.onValueChanged = [&view, cross = engine::Ref<engine::GameObject>(clear)](const std::string& typed) {
        if (engine::GameObject* shown = cross.Get()) {
            shown->SetActive(!typed.empty());
        }
        view.ApplyFilter();
    };

    engine::Toggle& toggle =
        CaptionedSwitch(scene, panel, "PeifangView.makeableToggle", RectLayout::TopLeft({}, kSwitchSize), "现在能做");
    toggle.onValueChanged = [&view](bool) { view.ApplyFilter(); };
    view.makeableToggle = toggle;
}

void BuildColumn(engine::Scene& scene, engine::GameObject& panel, PeifangView& view) {
    engine::GameObject& column = Widget(scene, panel, "typeContent", {});
    auto& list = column.AddComponent<engine::ScrollList>();
    list.spacing = 8;
    list.padding = 8;
    view.typeContent = column;
    view.typeIcon = engine::Prefab(BuildHeader);
    view.typeListIcon = engine::Prefab([](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& content =
            Widget(s, *parent, "VecLayoutContent", RectLayout::TopLeft({0, 0}, {kColumnWidth, 0}));
        auto& list = content.AddComponent<VecLayoutContent>();
        list.icon = engine::Prefab(BuildEntry);
        list.entryHeight = kRowHeight + 8;
        return content;
    });
}

engine::GameObject& BuildDetail(engine::Scene& scene, engine::GameObject& panel, PeifangView& view) {
    const float width = kDetailSize.x;
    engine::GameObject& detail = Widget(scene, panel, "Detail", RectLayout::TopLeft({}, kDetailSize));
    AddImage(detail, "panel", false);

    engine::GameObject& card = Widget(scene, detail, "cardIcon", RectLayout::TopLeft({40, 40}, {264, 312}));
    view.cardIcon = AddImage(card, "", false);
    view.cardIcon->sprite = {"cards", "card1"};
    // Item pictures are drawn at 160x160, their own size.
    view.goodIcon =
        AddImage(Widget(scene, card, "goodIcon", {.anchoredPosition = {0, 10}, .sizeDelta = {160, 160}}), "", false);
    view.goodIcon->sprite.atlas = "icons";
    engine::GameObject& locked = Widget(scene, card, "weijiesuo", RectLayout::Stretch());
    AddImage(locked, "dim", false).color.a = 170;
    AddImage(Widget(scene, locked, "Lock", {.sizeDelta = {96, 96}}), "lock", false);
    view.weijiesuo = locked;

    const float textLeft = 340;
    auto& name =
        AddLabel(Widget(scene, detail, "T_goodName", RectLayout::TopLeft({textLeft, 40}, {width - textLeft - 40, 72})),
                 56, kInk, engine::HorizontalAlign::Left);
    name.wrap = false;
    view.T_goodName = name;
    auto& des =
        AddLabel(Widget(scene, detail, "T_goodDes", RectLayout::TopLeft({textLeft, 124}, {width - textLeft - 40, 136})),
                 30, kFaded, engine::HorizontalAlign::Left);
    des.verticalAlign = engine::VerticalAlign::Top;
    view.T_goodDes = des;

    auto& heading = AddLabel(Widget(scene, detail, "Needs", RectLayout::TopLeft({40, 416}, {400, 52})), 36, kInk,
                             engine::HorizontalAlign::Left);
    heading.text = "所需材料";
    const float slotWidth = (width - 100) / 2;
    for (int k = 0; k < kIngredientSlots; ++k) {
        const Vec2 at{40 + (slotWidth + 20) * static_cast<float>(k % 2), 472 + 56 * static_cast<float>(k / 2)};
        auto& slot = AddLabel(Widget(scene, detail, "T_peifangIcons[" + std::to_string(k) + "]",
                                     RectLayout::TopLeft(at, {slotWidth, 52})),
                              36, kInk, engine::HorizontalAlign::Left);
        slot.wrap = false;
        view.T_peifangIcons.emplace_back(slot);
    }

    // Below the description's box, which holds three lines of the longest description.
    const RectLayout underText = RectLayout::TopLeft({textLeft, 264}, {420, kMinTouchTarget});
    view.isShowText = CaptionedSwitch(scene, detail, "PeifangView.isShowText", underText, "固定到界面");

    engine::GameObject& unlock = Widget(scene, detail, "PeifangView.jiesuoBtn", underText);
    view.jiesuoBtn = AddButton(unlock, "btn_primary", [&view] { view.JieSuoClick(); });
    auto& unlockText = AddLabel(Widget(scene, unlock, "Caption", RectLayout::Stretch()), 40, kLight);
    unlockText.text = "看视频解锁";
    unlockText.wrap = false;
    // Nothing is shown until a recipe is chosen.
    view.isShowText->gameObject().SetActive(false);
    unlock.SetActive(false);
    locked.SetActive(false);
    return detail;
}

/// Lying down: the filter along the top right of the title, the list on the left and the recipe shown
/// on the right. Upright: the filter under the title, the recipe shown under it and the list below.
void LayOutBook(engine::GameObject& filter, engine::GameObject& makeable, engine::GameObject& column,
                engine::GameObject& detail, Vec2 size) {
    const bool upright = size.y > size.x;
    const float filterTop = upright ? 136 : 8;
    const float filterLeft = upright ? 40 : 220;
    Place(filter, RectLayout::TopLeft({filterLeft, filterTop}, kFieldSize));
    Place(makeable, RectLayout::TopLeft({filterLeft + kFieldSize.x + 24, filterTop}, kSwitchSize));
    if (upright) {
        const float detailTop = filterTop + kMinTouchTarget + 24;
        const float columnTop = detailTop + kDetailSize.y + 24;
        Place(detail, RectLayout::TopLeft({40, detailTop}, kDetailSize));
        Place(column,
              RectLayout::TopLeft({(size.x - kColumnWidth) / 2, columnTop}, {kColumnWidth, size.y - columnTop - 40}));
    } else {
        Place(detail, RectLayout::TopLeft({40 + kColumnWidth + 40, 120}, kDetailSize));
        Place(column, RectLayout::TopLeft({40, 160}, {kColumnWidth, size.y - 200}));
    }
}

} // namespace

PeifangView& BuildPeifangView(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& root = scene.CreateObject("PeifangView", &canvas);
    auto& view = root.AddComponent<PeifangView>();
    // The dimmed screen takes every press, so the table under the open book stays untouched.
    AddImage(Widget(scene, root, "Dim", RectLayout::Stretch()), "dim", true).color.a = 150;
    engine::GameObject& panel = Widget(scene, root, "Panel",
                                       {.anchorMin = {0.5f, 0},
                                        .anchorMax = {0.5f, 0},
                                        .pivot = {0.5f, 0},
                                        .anchoredPosition = {0, kPanelTop},
                                        .sizeDelta = kPanelSize});
    AddImage(panel, "panel_dark", true);
    // Its title and close button stay clear of a notch, and an upright window sees it whole.
    auto& fit = panel.AddComponent<engine::FitInSafeArea>();
    fit.atTop = true;
    fit.margin = kPanelTop;
    fit.uprightSize = kUprightPanelSize;
    auto& title = AddLabel(Widget(scene, panel, "Title", RectLayout::TopLeft({40, 40}, {160, 80})), 56, kLight,
                           engine::HorizontalAlign::Left);
    title.text = "配方";
    engine::GameObject& close =
        Widget(scene, panel, "PeifangView.closeBtn", AtTopRight({16, 0}, {kMinTouchTarget, kMinTouchTarget}));
    AddButton(close, "btn_close", [&view] { view.CloseView(); });
    BuildFilter(scene, panel, view);
    BuildColumn(scene, panel, view);
    engine::GameObject& detail = BuildDetail(scene, panel, view);
    // The parts live as long as the panel that lays them out.
    fit.layOut = [&filter = view.filterField->gameObject(), &makeable = view.makeableToggle->gameObject(),
                  &column = *view.typeContent,
                  &detail](Vec2 size) { LayOutBook(filter, makeable, column, detail, size); };
    root.SetActive(false);
    return view;
}
