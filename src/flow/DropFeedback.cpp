#include "flow/DropFeedback.h"

#include "board/BasicEntity.h"
#include "board/CardPhysics.h"
#include "board/CraftBarPlacement.h"
#include "board/ParentEntity.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteRenderer.h"

#include <algorithm>

namespace {

constexpr engine::Color kPlain{255, 255, 255, 255};
constexpr engine::Color kAccepts{165, 255, 165, 255};
constexpr engine::Color kRefuses{255, 140, 130, 255};
constexpr engine::Color kStoneInk{255, 236, 150, 255};
constexpr float kRiseSeconds = 1.2f;
constexpr float kRiseHeight = 1.1f;

engine::Label& AddText(engine::Scene& scene, engine::GameObject& parent, engine::RectLayout layout, float size,
                       engine::Color color) {
    engine::GameObject& object = scene.CreateObject("Text", &parent);
    object.AddComponent<engine::RectTransform>(layout);
    auto& label = object.AddComponent<engine::Label>();
    label.fontSize = size;
    label.color = color;
    label.wrap = false;
    return label;
}

/// A dark plate with one line of text, on a world canvas in front of every card.
engine::Label& AddPlate(engine::Scene& scene, engine::GameObject& object, engine::Vec2 size, float fontSize,
                        engine::Color color) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    canvas.size = size;
    canvas.sortingOrder = kCraftBarSortingOrder;
    canvas.pixelsPerUnit = 100;
    engine::GameObject& plate = scene.CreateObject("Plate", &object);
    plate.AddComponent<engine::RectTransform>(engine::RectLayout::Stretch());
    auto& image = plate.AddComponent<engine::Image>();
    image.sprite = {"ui", "panel_dark"};
    image.raycastTarget = false;
    return AddText(scene, plate, engine::RectLayout::Stretch(), fontSize, color);
}

// Switches the object only when its state differs, so Show can ask for the same state again and
// again at no cost. An empty Ref is passed over.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get(); target != nullptr && target->ActiveSelf() != shown) {
        target->SetActive(shown);
    }
}

} // namespace

DropFeedback& DropFeedback::Build(engine::Scene& scene, engine::GameObject& owner, engine::GameObject& table,
                                  engine::GameObject& zone) {
    auto& feedback = owner.AddComponent<DropFeedback>();
    feedback.sellZone = zone;

    engine::GameObject& preview = scene.CreateObject("SellPreview", &zone);
    // The preview is a child of the zone, so this is an offset from it. The other two plates hang
    // on the table and get a world position when they are shown.
    preview.SetLocalPosition({0, 0.55f, 0});
    feedback.sellPreviewText = AddPlate(scene, preview, {190, 50}, 32, kStoneInk);
    feedback.sellPreview = preview;
    preview.SetActive(false);

    engine::GameObject& rise = scene.CreateObject("SaleRise", &table);
    feedback.saleRiseText = AddPlate(scene, rise, {190, 50}, 32, kStoneInk);
    feedback.saleRise = rise;
    rise.SetActive(false);

    engine::GameObject& refusal = scene.CreateObject("Refusal", &table);
    feedback.refusalText = AddPlate(scene, refusal, {200, 44}, 24, {255, 205, 195, 255});
    feedback.refusal = refusal;
    refusal.SetActive(false);
    return feedback;
}

// A lit card may be gone by now, so each Ref is checked before its frame is touched. Frames go
// back to plain white, not to a remembered colour.
void DropFeedback::Unlight() {
    for (const auto& ref : _lit) {
        if (BasicEntity* card = ref.Get()) {
            if (auto* frame = card->face.frame.Get()) {
                frame->color = kPlain;
            }
        }
    }
    _lit.clear();
}

// Lights every card of the stack that `below` belongs to, or `below` alone when it is in none.
// Each one is noted in `_lit`, without which Unlight could not take the colour back.
void DropFeedback::Light(BasicEntity& below, bool accepted) {
    std::vector<BasicEntity*> cards;
    const ParentEntity* stack = below.ParentEntityInfo();
    if (stack != nullptr) {
        for (const auto& ref : stack->Childrens) {
            if (BasicEntity* card = ref.Get()) {
                cards.push_back(card);
            }
        }
    } else {
        cards.push_back(&below);
    }
    for (BasicEntity* card : cards) {
        if (auto* frame = card->face.frame.Get()) {
            frame->color = accepted ? kAccepts : kRefuses;
        }
        _lit.emplace_back(*card);
    }
}

void DropFeedback::Show(const DropVerdict& verdict, bool carrying) {
    Unlight();
    BasicEntity* below = verdict.below.Get();
    const bool decides =
        below != nullptr && (verdict.kind == DropVerdict::Kind::join || verdict.kind == DropVerdict::Kind::refused);
    if (decides) {
        Light(*below, verdict.kind == DropVerdict::Kind::join);
    }
    const bool refused = decides && verdict.kind == DropVerdict::Kind::refused;
    SetShown(refusal, refused);
    if (refused) {
        const ParentEntity* stack = below->ParentEntityInfo();
        const BasicEntity* top = stack != nullptr ? stack->GetTopParent() : below;
        if (engine::Label* text = refusalText.Get()) {
            text->text = verdict.reason;
        }
        // Over the refusing card's picture, where neither its bar nor its title is.
        refusal->SetPosition(top->gameObject().GetPosition());
    }
    if (engine::GameObject* zone = sellZone.Get()) {
        if (auto* look = zone->GetComponent<engine::SpriteRenderer>()) {
            look->color = verdict.kind == DropVerdict::Kind::sell ? kAccepts : kPlain;
        }
    }
    SetShown(sellPreview, carrying);
    if (engine::Label* text = sellPreviewText.Get(); carrying && text != nullptr) {
        text->text = verdict.sellValue == 0 && verdict.kept ? "不能出售" : DropVerdict::StonesText(verdict.sellValue);
    }
}

void DropFeedback::ShowSale(const DropVerdict& verdict) {
    if (verdict.sellValue > 0 && saleRise) {
        saleRiseText->text = DropVerdict::StonesText(verdict.sellValue);
        _riseLeft = kRiseSeconds;
        saleRise->SetActive(true);
        saleRise->SetPosition(sellZone->GetPosition());
    }
    if (const BasicEntity* kept = verdict.kept.Get(); kept != nullptr) {
        tipShown(kept->D_itemEntity->name + "不能出售，留在桌上");
    }
}

void DropFeedback::Update() {
    if (_riseLeft <= 0 || !saleRise || !sellZone) {
        return;
    }
    // Real time: sales at a year end happen while the game's clock stands still.
    _riseLeft = std::max(0.0f, _riseLeft - gameObject().scene().GetTime().UnscaledDeltaTime());
    // `done` goes from 0 to 1. With 0.6 of the 1.2 seconds left it is 0.5, and the plate stands
    // 0.55 above the zone.
    const float done = 1 - _riseLeft / kRiseSeconds;
    saleRise->SetPosition(sellZone->GetPosition() + engine::Vec3{0, kRiseHeight * done, 0});
    // The text stays opaque for the first two thirds and fades over the last 0.4 seconds: with 0.2
    // seconds left, 3 * (1 - done) is 0.5, about half opaque.
    saleRiseText->color.a = static_cast<unsigned char>(255 * std::min(1.0f, 3 * (1 - done)));
    // The exact comparison holds because std::max above stops the countdown at 0.
    if (_riseLeft == 0) {
        saleRise->SetActive(false);
    }
}
