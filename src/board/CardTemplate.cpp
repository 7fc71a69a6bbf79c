#include "board/CardTemplate.h"

#include "board/BasicEntity.h"
#include "board/CardPhysics.h"
#include "board/CraftBarPlacement.h"
#include "board/GeneralBouncyObject.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteRenderer.h"

#include <array>

namespace {

// The card's canvas is 110 x 130 canvas pixels over the card's 1.1 x 1.3 units; positions below are
// from its top-left corner. Text sizes are chosen to stay readable on a phone at the table's zoom.
constexpr engine::Vec2 kCanvasSize{110, 130};
// The title is light on the frame's dark band. 25 canvas pixels are 37.5 screen pixels at the table's
// zoom on a 1080-pixel-high screen: Android's 14 sp body text on a 6-inch 2400x1080 phone (2.625 px/dp),
// and the band fits in the 25 pixels a stacked card leaves showing of the card above it.
constexpr engine::Color kTitleInk{255, 244, 218, 255};
constexpr float kTitleSize = 25;
constexpr engine::Color kTimeInk{255, 244, 218, 255};
constexpr engine::Color kNumberInk{255, 255, 255, 255};
constexpr engine::Color kDamageRed{255, 72, 60, 255};

// Where produced and dropped cards appear: beside the card, clear of its own column.
constexpr std::array<engine::Vec3, 4> kDropPoints{
    {{1.5f, 0.3f, 0}, {-1.5f, 0.3f, 0}, {1.5f, -0.6f, 0}, {-1.5f, -0.6f, 0}}};

engine::GameObject& Widget(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 topLeft,
                           engine::Vec2 size) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::RectTransform>(engine::RectLayout::TopLeft(topLeft, size));
    return object;
}

engine::Label& AddLabel(engine::GameObject& object, float fontSize, engine::Color color) {
    auto& label = object.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.wrap = false;
    return label;
}

engine::Image& AddImage(engine::GameObject& object, const char* uiSprite) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = {"ui", uiSprite};
    image.raycastTarget = false;
    return image;
}

// The craft bar has a canvas of its own, sorted in front of every card, so no card of another stack
// hides it; it sits above its card and stays inside the camera's view.
void BuildCraftBar(engine::Scene& scene, engine::GameObject& root, CardFace& face) {
    engine::GameObject& bar = scene.CreateObject("Loading", &root);
    auto& canvas = bar.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    canvas.size = kCraftBarCanvasSize;
    canvas.sortingOrder = kCraftBarSortingOrder;
    canvas.pixelsPerUnit = 100;
    engine::GameObject& back = Widget(scene, bar, "Back", {0, 0}, {kCraftBarCanvasSize.x, kCraftBarCanvasSize.y});
    AddImage(back, "panel_dark");
    engine::GameObject& track = Widget(scene, back, "Track", {6, 7}, {96, 14});
    AddImage(track, "bar_craft_bg");
    auto& fill = AddImage(Widget(scene, track, "Fill", {2, 2}, {92, 10}), "bar_craft_fill");
    fill.fillMethod = engine::FillMethod::Horizontal;
    face.T_loadingTime = AddLabel(Widget(scene, back, "Seconds", {104, 0}, {50, kCraftBarCanvasSize.y}), 21, kTimeInk);
    bar.AddComponent<CraftBarPlacement>();
    bar.SetActive(false);
    face.loadingrect = bar;
    face.loading = fill;
}

engine::GameObject& BuildCard(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& root = scene.CreateObject("Card", parent);
    root.tag = "normal";
    root.layer = engine::Layer::GameCollider;
    auto& frame = root.AddComponent<engine::SpriteRenderer>();
    frame.sprite = {"cards", "card1"};
    frame.size = {kCardWidth, kCardHeight};

    engine::GameObject& canvasObject = scene.CreateObject("Canvas", &root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    canvas.size = kCanvasSize;
    canvas.pixelsPerUnit = 100;

    CardFace face;
    face.frame = frame;
    face.canvas = canvas;
    face.T_Name = AddLabel(Widget(scene, canvasObject, "Name", {4, 1}, {102, 25}), kTitleSize, kTitleInk);
    auto& picture = Widget(scene, canvasObject, "Picture", {21, 29}, {68, 68}).AddComponent<engine::Image>();
    picture.raycastTarget = false;
    face.picture = picture;

    engine::GameObject& priceBox = Widget(scene, canvasObject, "PriceBox", {2, 98}, {32, 30});
    AddImage(priceBox, "num_attack");
    face.g_price = priceBox;
    face.T_price = AddLabel(Widget(scene, priceBox, "Price", {0, 0}, {32, 30}), 20, kNumberInk);

    engine::GameObject& hpBox = Widget(scene, canvasObject, "HpBox", {76, 98}, {32, 30});
    AddImage(hpBox, "num_hp");
    face.g_hp = hpBox;
    face.T_hpValue = AddLabel(Widget(scene, hpBox, "Hp", {0, 0}, {32, 30}), 20, kNumberInk);

    engine::GameObject& usesBox = Widget(scene, canvasObject, "UsesBox", {33, 101}, {44, 26});
    AddImage(usesBox, "panel_dark");
    face.g_uses = usesBox;
    face.T_uses = AddLabel(Widget(scene, usesBox, "Uses", {0, 0}, {44, 26}), 20, kTimeInk);
    usesBox.SetActive(false);

    BuildCraftBar(scene, root, face);

    engine::GameObject& fight = Widget(scene, canvasObject, "Fight", {82, -12}, {32, 32});
    AddImage(fight, "fight_marker");
    fight.SetActive(false);
    face.fightgoj = fight;
    // The warning badge stands out over the frame's top-left corner, where the title leaves room.
    engine::GameObject& marker = Widget(scene, canvasObject, "Marker", {-10, -14}, {34, 34});
    AddImage(marker, "num_attack");
    face.T_marker = AddLabel(Widget(scene, marker, "Text", {0, 0}, {34, 34}), 24, kNumberInk);
    marker.SetActive(false);
    face.g_marker = marker;
    // The damage number rises from the middle of the picture on a dark plate, so that it reads on any
    // picture; combat moves it from its anchor.
    engine::GameObject& damage = scene.CreateObject("Damage", &canvasObject);
    damage.AddComponent<engine::RectTransform>(engine::RectLayout{
        .anchorMin = {0.5f, 0.43f}, .anchorMax = {0.5f, 0.43f}, .pivot = {0.5f, 0.5f}, .sizeDelta = {64, 44}});
    AddImage(damage, "panel_dark");
    engine::GameObject& damageText = scene.CreateObject("Text", &damage);
    damageText.AddComponent<engine::RectTransform>(engine::RectLayout::Stretch());
    face.redText = AddLabel(damageText, 38, kDamageRed);
    damage.SetActive(false);

    engine::GameObject& anchor = scene.CreateObject("ChildAnchor", &root);
    anchor.SetLocalPosition({0, -kStackStep, 0});

    root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {kCardWidth, kCardHeight}});
    root.AddComponent<engine::Rigidbody2D>();
    // A gentle push that dies out fast: cards made on one another part, and a resting stack that a new
    // card touches moves by a fraction of a card, not across the table.
    auto& bounce = root.AddComponent<GeneralBouncyObject>();
    bounce.bounceForce = 2;
    bounce.damping = kCardBounceDamping;

    auto& card = root.AddComponent<BasicEntity>();
    card.face = face;
    card.childTrans = anchor;
    for (std::size_t i = 0; i < kDropPoints.size(); ++i) {
        engine::GameObject& point = scene.CreateObject("Drop" + std::to_string(i), &root);
        point.SetLocalPosition(kDropPoints[i]);
        card.pos.emplace_back(point);
    }
    return root;
}

} // namespace

engine::Prefab MakeCardPrefab() {
    return engine::Prefab(BuildCard);
}
