#include "flow/shop/PackTemplate.h"

#include "board/CardPhysics.h"
#include "flow/shop/BagIcon.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteRenderer.h"

#include <array>

namespace {

// Shared by the picture, the collider and the canvas, so the area that can be picked matches what
// is drawn.
constexpr engine::Vec2 kPackSize{kCardWidth, kCardHeight};
// Cards are dealt above the pack, into the table: never onto the shop list below it, and low enough
// that the HUD's task panel at the top left leaves them in view.
constexpr std::array<engine::Vec3, 5> kDealingPoints{
    {{-1.3f, 1.4f, 0}, {0, 1.6f, 0}, {1.3f, 1.4f, 0}, {-0.65f, 2.4f, 0}, {0.65f, 2.4f, 0}}};
// Over the cards at rest, under a carried card.
constexpr int kPackSortingOrder = 50;

// Creates a label under the canvas; position and size are in canvas units, counted from the top
// left corner.
engine::Label& AddLabel(engine::Scene& scene, engine::GameObject& canvas, const char* name, engine::Vec2 topLeft,
                        engine::Vec2 size, float fontSize) {
    engine::GameObject& object = scene.CreateObject(name, &canvas);
    object.AddComponent<engine::RectTransform>(engine::RectLayout::TopLeft(topLeft, size));
    auto& label = object.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    label.color = {255, 246, 224, 255};
    label.wrap = false;
    return label;
}

engine::GameObject& BuildPack(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& root = scene.CreateObject("Pack", parent);
    root.layer = engine::Layer::GameCollider;
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.size = kPackSize;
    picture.sortingOrder = kPackSortingOrder;

    engine::GameObject& canvasObject = scene.CreateObject("Canvas", &root);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    // A hundred canvas units to one world unit: a pack 1.2 wide would get a canvas 120 wide. The
    // label positions and font sizes below are chosen in these units.
    canvas.size = {kPackSize.x * 100, kPackSize.y * 100};
    // One step above the picture, so the texts are drawn over it.
    canvas.sortingOrder = kPackSortingOrder + 1;

    auto& pack = root.AddComponent<BagIcon>();
    pack.pic = picture;
    pack.t_bagName = AddLabel(scene, canvasObject, "Name", {0, 96}, {canvas.size.x, 30}, 20);
    pack.t_goodNum = AddLabel(scene, canvasObject, "Count", {70, 4}, {36, 30}, 22);
    for (std::size_t i = 0; i < kDealingPoints.size(); ++i) {
        engine::GameObject& point = scene.CreateObject("Deal" + std::to_string(i), &root);
        // Relative to the pack, so the points follow it around the table: for an unscaled pack at
        // (2, 1), the first point lies at (0.7, 2.4).
        point.SetLocalPosition(kDealingPoints[i]);
        pack._Transforms.emplace_back(point);
    }
    root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = kPackSize});
    root.AddComponent<engine::Rigidbody2D>();
    return root;
}

} // namespace

engine::Prefab MakePackPrefab() {
    return engine::Prefab(BuildPack);
}
