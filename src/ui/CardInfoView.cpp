#include "ui/CardInfoView.h"

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/CardPhysics.h"
#include "board/EntityManager.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "data/RecipeParts.h"
#include "flow/GameControll.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SafeArea.h"
#include "platform/widgets/UiInput.h"
#include "ui/GameView.h"
#include "ui/UIManager.h"
#include "ui/UiWidgets.h"
#include "ui/book/PeifangView.h"

#include <algorithm>
#include <limits>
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
    // With times at 5 and overTime at 2 the line reads 3 left. The count is held at zero or above,
    // and the line break is added only after other text.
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

/// The known recipes that take the card or make it, in the order they were learnt.
std::vector<int> KnownRecipesWith(const BasicEntity& card) {
    // A recipe counts a human as one of a kind, whatever kind of human the card is.
    const int id = card.isHuman ? kItemRecipeBookHuman : card.ItemId();
    std::vector<int> ids;
    for (const int recipeId : *Data().allPeifang->peifang) {
        const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), recipeId);
        if (recipe &&
            (recipe->product == card.ItemId() ||
             std::find(recipe->ingredients.begin(), recipe->ingredients.end(), id) != recipe->ingredients.end())) {
            ids.push_back(recipeId);
        }
    }
    return ids;
}

// The count is added only when the recipes outnumber the buttons: 8 known gives "配方（共8个）：" over
// six buttons, 6 known gives just "配方：".
std::string RecipeHeading(std::size_t known) {
    if (known == 0) {
        return "尚未学会用到它的配方";
    }
    return known > CardInfoView::kRecipeButtons ? "配方（共" + std::to_string(known) + "个）：" : std::string("配方：");
}

std::string ProductName(int recipeId) {
    const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), recipeId);
    return recipe ? ItemName(recipe->product) : std::string();
}

constexpr float kPanelWidth = 520;
constexpr float kPanelMargin = 16;
// The panel ends under its last row: the heading alone, one row of recipe buttons, or two.
constexpr float kHeightWithoutRecipes = 380;
constexpr float kRecipeRowHeight = 98;

float PanelHeight(std::size_t recipes) {
    const std::size_t rows = std::min<std::size_t>((recipes + 2) / 3, 2);
    return kHeightWithoutRecipes + kRecipeRowHeight * static_cast<float>(rows);
}

engine::Rect CardOnScreen(const engine::Camera& camera, const BasicEntity& card) {
    const engine::Vec2 centre = camera.WorldToScreen(card.gameObject().GetPosition());
    const float ppu = camera.PixelsPerUnit();
    return {centre.x - kCardWidth * ppu / 2, centre.y - kCardHeight * ppu / 2, kCardWidth * ppu, kCardHeight * ppu};
}

/// Where on the screen the panel covers the fewest cards, and never the one it explains when it can
/// help it: the places along the safe area's sides, right first, below the HUD's top row.
engine::Vec2 LeastCoveringPlace(const engine::Camera& camera, const BasicEntity& shown, engine::Vec2 size) {
    const engine::Rect safe = engine::SafeArea::RectOf(camera);
    const float left = safe.x + kPanelMargin;
    const float right = safe.x + safe.w - kPanelMargin - size.x;
    // Clear of the HUD: lying down its top row and the shop row; stood upright its rows of panels
    // and the shop's two rows.
    const bool upright = camera.ScreenSize().y > camera.ScreenSize().x;
    const float top = safe.y + (upright ? 640 : 180);
    const float bottom = std::max(top, safe.y + safe.h - (upright ? 340 : 170) - size.y);
    const engine::Vec2 places[] = {{right, top}, {left, bottom}, {right, bottom}, {left, top}};
    engine::Vec2 best = places[0];
    float bestCost = std::numeric_limits<float>::max();
    for (const engine::Vec2 place : places) {
        const engine::Rect panel{place.x, place.y, size.x, size.y};
        float cost = 0;
        for (const auto& ref : EntityManager::Instance()->GoodIcons) {
            if (const BasicEntity* card = ref.Get()) {
                const engine::Rect covered = panel.Intersect(CardOnScreen(camera, *card));
                cost += (card == &shown ? 100.0f : 1.0f) * covered.w * covered.h;
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = place;
        }
    }
    return best;
}

BasicEntity* CardUnder(const GameControll& controll, engine::Vec2 screen) {
    engine::Ref<engine::GameObject> under;
    const engine::Vec3 at = controll.gameObject().scene().GetCamera().ScreenToWorld(screen);
    return controll.TryGetObjectUnderPointer(at.XY(), under) ? under->GetComponent<BasicEntity>() : nullptr;
}

} // namespace

CardInfoView::Texts CardInfoView::TextsFor(const BasicEntity& card) {
    std::vector<int> recipeIds = KnownRecipesWith(card);
    std::string list;
    for (const int recipeId : recipeIds) {
        list += (list.empty() ? "配方：" : "、") + ProductName(recipeId);
    }
    // Braced values are evaluated left to right, so the heading reads the list's size before
    // recipeIds is moved away in the last place.
    return {card.D_itemEntity->name,
            card.D_itemEntity->des,
            NumbersText(card),
            RecipeHeading(recipeIds.size()),
            list.empty() ? RecipeHeading(0) : std::move(list),
            std::move(recipeIds)};
}

CardInfoView& CardInfoView::Build(engine::Scene& scene, engine::GameObject& canvas) {
    auto& inspector = canvas.AddComponent<CardInfoView>();
    engine::GameObject& panel = ui::Widget(
        scene, canvas, "CardInfoView", ui::AtTopRight({kPanelMargin, 180}, {kPanelWidth, PanelHeight(kRecipeButtons)}));
    // Only the recipe buttons take presses: a card that lies under the panel all the same can still be
    // picked up through it, which puts the panel away.
    ui::AddImage(panel, "panel_dark", false);
    auto text = [&](const char* name, engine::Vec2 at, engine::Vec2 size, float fontSize) -> engine::Label& {
        engine::Label& label = ui::AddLabel(ui::Widget(scene, panel, name, engine::RectLayout::TopLeft(at, size)),
                                            fontSize, ui::kLight, engine::HorizontalAlign::Left);
        label.wrap = true;
        label.verticalAlign = engine::VerticalAlign::Top;
        return label;
    };
    inspector.T_name = text("T_name", {24, 16}, {472, 56}, 40);
    inspector.T_des = text("T_des", {24, 80}, {472, 150}, ui::kMinFontSize);
    inspector.T_numbers = text("T_numbers", {24, 236}, {472, 88}, ui::kMinFontSize);
    inspector.T_recipeHeading = text("T_recipeHeading", {24, 328}, {472, 44}, ui::kMinFontSize);
    // Two rows of three, each as tall as a finger needs.
    constexpr engine::Vec2 kButton{148, 84};
    constexpr float kGap = 14;
    for (std::size_t k = 0; k < kRecipeButtons; ++k) {
        const engine::Vec2 at{24 + static_cast<float>(k % 3) * (kButton.x + kGap),
                              kHeightWithoutRecipes - 4 + static_cast<float>(k / 3) * (kButton.y + kGap)};
        engine::GameObject& object = ui::Widget(scene, panel, "CardInfoView.recipes[" + std::to_string(k) + "]",
                                                engine::RectLayout::TopLeft(at, kButton));
        inspector.recipes.emplace_back(
            ui::AddButton(object, "btn_small", [&inspector, k] { inspector.OpenRecipe(k); }));
        engine::Label& name = ui::AddLabel(ui::Widget(scene, object, "name", engine::RectLayout::Stretch()),
                                           ui::kMinFontSize, ui::kLight);
        inspector.recipeNames.emplace_back(name);
        object.SetActive(false);
    }
    inspector.panel = panel;
    panel.SetActive(false);
    return inspector;
}

// Keeps the first UiInput met in the scene; without one, WidgetUnderPointer reports no widget and
// the cards are looked up directly.
void CardInfoView::Start() {
    gameObject().scene().ForEachObject([this](engine::GameObject& object) {
        if (auto* ui = object.GetComponent<engine::UiInput>(); ui != nullptr && !_ui) {
            _ui = *ui;
        }
    });
}

engine::GameObject* CardInfoView::WidgetUnderPointer() const {
    const engine::UiInput* ui = _ui.Get();
    return ui != nullptr ? ui->HitTest(gameObject().scene().GetInput().PointerPosition()) : nullptr;
}

CardInfoView::Rest CardInfoView::WhatPointerRestsOn() const {
    const GameControll* controll = GameControll::Instance();
    if (controll == nullptr) {
        return {};
    }
    // A finger held still on a card, or the mouse resting over one with no button down.
    if (controll->targetObject && controll->isDragging) {
        return controll->hasDragged ? Rest{} : Rest{true, controll->targetObject->GetComponent<BasicEntity>()};
    }
    const engine::Input& input = gameObject().scene().GetInput();
    // A held button or a view being panned moves what lies under a resting pointer.
    if (!input.PointerHovers() || input.GetSecondary()) {
        return {};
    }
    if (panel && panel->ActiveSelf() && _panelRect.Contains(input.PointerPosition())) {
        return {};
    }
    if (engine::GameObject* widget = WidgetUnderPointer()) {
        // On the panel the pointer reaches for a recipe; anything else over the table (the HUD, a
        // dialog) hides the cards under it.
        for (engine::GameObject* object = widget; object != nullptr; object = object->Parent()) {
            if (object == panel.Get()) {
                return {};
            }
        }
        return {true, nullptr};
    }
    return {true, CardUnder(*controll, input.PointerPosition())};
}

void CardInfoView::Update() {
    const GameControll* controll = GameControll::Instance();
    const engine::Input& input = gameObject().scene().GetInput();
    // Runs before the dwell logic so that a drag or press hides the panel at once instead of after
    // half a second. A press on the shown card itself leaves it up.
    if (controll != nullptr && _shown &&
        ((controll->isDragging && controll->hasDragged) ||
         (input.GetPointerDown() && CardUnder(*controll, input.PointerPosition()) != _shown.Get()))) {
        Hide();
    }
    const Rest rest = WhatPointerRestsOn();
    if (!rest.rests) {
        // What is shown stays, so a lifted finger or the mouse on the panel can reach its recipes.
        _candidate = nullptr;
        _candidateRests = false;
        return;
    }
    // A null card is a real target, the bare table, so _candidateRests tells it apart from no
    // target at all. The frame that finds a new target adds no time: at 0.25 s a frame, the panel
    // changes on the third frame.
    if (!_candidateRests || rest.card != _candidate.Get()) {
        _candidate = rest.card;
        _candidateRests = true;
        _dwell = 0;
        return;
    }
    // Unscaled time keeps the dwell counting while the game's time scale is 0, as in a pause.
    _dwell += gameObject().scene().GetTime().UnscaledDeltaTime();
    if (_dwell < kDwellSeconds) {
        return;
    }
    if (rest.card == nullptr) {
        Hide();
    } else if (_shown.Get() != rest.card) {
        Show(*rest.card);
    }
}

void CardInfoView::Show(const BasicEntity& card) {
    Texts texts = TextsFor(card);
    T_name->text = texts.name;
    T_des->text = texts.description;
    T_numbers->text = texts.numbers;
    T_recipeHeading->text = texts.recipeHeading;
    _recipeList = std::move(texts.recipeList);
    _recipeIds = std::move(texts.recipeIds);
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        const bool used = k < _recipeIds.size();
        recipes[k]->gameObject().SetActive(used);
        recipeNames[k]->text = used ? ProductName(_recipeIds[k]) : std::string();
    }
    const engine::Vec2 size{kPanelWidth, PanelHeight(_recipeIds.size())};
    const engine::Vec2 place = LeastCoveringPlace(gameObject().scene().GetCamera(), card, size);
    panel->GetComponent<engine::RectTransform>()->layout = engine::RectLayout::TopLeft(place, size);
    _panelRect = {place.x, place.y, size.x, size.y};
    panel->SetActive(true);
    _shown = card;
}

void CardInfoView::Hide() {
    if (panel && panel->ActiveSelf()) {
        panel->SetActive(false);
    }
    // Forgetting the card lets a later dwell on the same one open the panel again.
    _shown = nullptr;
}

void CardInfoView::OpenRecipe(std::size_t slot) {
    if (slot >= _recipeIds.size()) {
        return;
    }
    const int recipeId = _recipeIds[slot];
    Hide();
    UIManager& views = *UIManager::Instance();
    views.gameView->ShowPeifangView();
    views.peifangView->ShowRecipe(recipeId);
}
