#include "ui/CardInfoView.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "data/RecipeParts.h"
#include "flow/GameControll.h"
#include "platform/Scene.h"
#include "platform/widgets/Label.h"
#include "ui/UiWidgets.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kDwellSeconds = 0.5f;

std::string NumbersText(const BasicEntity& card) {
    const int type = card.D_itemEntity->type;
    std::string first;
    if (card.D_itemEntity->value1 != 0) {
        const bool fighter = type == kTypeHuman || type == kTypeEnemy;
        first = fighter ? "左：攻击 " : type == kTypeFood ? "左：食物 " : "左：售价 ";
        first += std::to_string(card.D_attack);
        first += fighter || type == kTypeFood ? "" : " 灵石";
    }
    std::string second;
    if (card.D_itemEntity->value2 != 0) {
        second = "右：生命 " + std::to_string(card.D_hp) + "/" + std::to_string(card.D_MaxHp);
    }
    std::string text = first;
    text += !first.empty() && !second.empty() ? "　" : "";
    text += second;
    if (const auto* output = Data().D_outputList.Find(card.ItemId()); output != nullptr && card.basicEntityInfo) {
        const int left = std::max(0, (*output)->times - card.basicEntityInfo->overTime);
        text += (text.empty() ? "" : "\n") + std::string("还能产出 ") + std::to_string(left) + " 次，用尽后消失";
    }
    return text;
}

std::string ItemName(int id) {
    const auto* item = Data().D_itemList.Find(id);
    return item != nullptr ? (*item)->name : std::string();
}

/// The known recipes that take the card or make it, by the names of what they make.
std::string RecipesText(const BasicEntity& card) {
    // A recipe counts a human as one of a kind, whatever kind of human the card is.
    const int id = card.isHuman ? kItemRecipeBookHuman : card.ItemId();
    std::string text;
    for (const int recipeId : *Data().allPeifang->peifang) {
        const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), recipeId);
        if (!recipe || (recipe->product != card.ItemId() && std::ranges::find(recipe->ingredients, id) == recipe->ingredients.end())) {
            continue;
        }
        text += text.empty() ? "配方：" : "、";
        text += ItemName(recipe->product);
    }
    return text.empty() ? "尚未学会用到它的配方" : text;
}

} // namespace

CardInfoView::Texts CardInfoView::TextsFor(const BasicEntity& card) {
    return {card.D_itemEntity->name, card.D_itemEntity->des, NumbersText(card), RecipesText(card)};
}

CardInfoView& CardInfoView::Build(engine::Scene& scene, engine::GameObject& canvas) {
    auto& inspector = canvas.AddComponent<CardInfoView>();
    engine::GameObject& panel = ui::Widget(scene, canvas, "CardInfoView", ui::AtTopRight({16, 180}, {520, 420}));
    ui::AddImage(panel, "panel_dark", false);
    auto text = [&](const char* name, engine::Vec2 at, engine::Vec2 size, float fontSize) -> engine::Label& {
        engine::Label& label = ui::AddLabel(ui::Widget(scene, panel, name, engine::RectLayout::TopLeft(at, size)), fontSize,
                                            ui::kLight, engine::HorizontalAlign::Left);
        label.wrap = true;
        label.verticalAlign = engine::VerticalAlign::Top;
        return label;
    };
    inspector.T_name = text("T_name", {24, 16}, {472, 56}, 40);
    inspector.T_des = text("T_des", {24, 80}, {472, 150}, 26);
    inspector.T_numbers = text("T_numbers", {24, 236}, {472, 80}, 26);
    inspector.T_recipes = text("T_recipes", {24, 320}, {472, 90}, 26);
    inspector.panel = panel;
    panel.SetActive(false);
    return inspector;
}

BasicEntity* CardInfoView::CardUnderPointer() const {
    GameControll* controll = GameControll::Instance();
    if (controll == nullptr) {
        return nullptr;
    }
    // A finger held still on a card, or the mouse resting over one with no button down.
    if (controll->targetObject && controll->isDragging) {
        return controll->hasDragged ? nullptr : controll->targetObject->GetComponent<BasicEntity>();
    }
    engine::Scene& scene = gameObject().scene();
    // A held button or a view being panned moves what lies under a resting pointer.
    if (scene.GetInput().GetPointer() || scene.GetInput().GetSecondary()) {
        return nullptr;
    }
    engine::Ref<engine::GameObject> under;
    const engine::Vec3 at = scene.GetCamera().ScreenToWorld(scene.GetInput().PointerPosition());
    return controll->TryGetObjectUnderPointer(at.XY(), under) ? under->GetComponent<BasicEntity>() : nullptr;
}

void CardInfoView::Update() {
    BasicEntity* card = CardUnderPointer();
    if (card != _candidate.Get()) {
        _candidate = card;
        _dwell = 0;
        Hide();
        return;
    }
    if (card == nullptr) {
        return;
    }
    _dwell += gameObject().scene().GetTime().UnscaledDeltaTime();
    if (_dwell >= kDwellSeconds && _shown.Get() != card) {
        Show(*card);
    }
}

void CardInfoView::Show(const BasicEntity& card) {
    const Texts texts = TextsFor(card);
    T_name->text = texts.name;
    T_des->text = texts.description;
    T_numbers->text = texts.numbers;
    T_recipes->text = texts.recipes;
    panel->SetActive(true);
    _shown = card;
}

void CardInfoView::Hide() {
    if (panel && panel->ActiveSelf()) {
        panel->SetActive(false);
    }
    _shown = nullptr;
}
