#include "flow/shop/PeifangIcon.h"

#include "board/BoardData.h"
#include "data/RecipeParts.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"

namespace {

constexpr engine::Vec2 kBadgeSize{360, 80};
// Above every card, carried ones too: the badge is the news of the moment.
constexpr int kBadgeSortingOrder = 30000;

engine::GameObject& BuildBadge(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject& root = scene.CreateObject("PeifangIcon", parent);
    auto& badge = root.AddComponent<PeifangIcon>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.space = engine::CanvasSpace::World;
    canvas.size = kBadgeSize;
    canvas.sortingOrder = kBadgeSortingOrder;

    engine::GameObject& back = scene.CreateObject("Back", &root);
    back.AddComponent<engine::RectTransform>(engine::RectLayout::Stretch());
    auto& image = back.AddComponent<engine::Image>();
    image.sprite = {"ui", "badge_recipe"};
    // The badge covers part of the table while it flies; its picture must not catch the pointer.
    image.raycastTarget = false;

    engine::GameObject& name = scene.CreateObject("T_Name", &root);
    name.AddComponent<engine::RectTransform>(engine::RectLayout::Stretch());
    auto& label = name.AddComponent<engine::Label>();
    label.fontSize = 34;
    label.color = {72, 40, 16, 255};
    label.wrap = false;
    badge.T_Name = label;
    return root;
}

} // namespace

void PeifangIcon::SetPeifangIndex(int index) {
    const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), index);
    // An unknown recipe becomes product 0, and a product missing from the item list gives an empty
    // name, so the label then shows only the suffix.
    const int product = recipe ? recipe->product : 0;
    const std::string name = Data().D_itemList.Contains(product) ? Data().D_itemList[product]->name : std::string();
    T_Name->text = name + "配方";
    PeiFangAni();
}

void PeifangIcon::PeiFangAni() {
    engine::GameObject& badge = gameObject();
    engine::Scene& scene = badge.scene();
    // The tweens and the completion callback hold a reference rather than a plain pointer, so the
    // callback can tell whether the badge still exists.
    const engine::Ref<engine::GameObject> self = badge;
    // Three legs of 0.3 s: move and grow to 1.3 until 0.3 s, rest until 0.6 s, move on and shrink
    // to nothing until 0.9 s. Each Join runs alongside the Append before it.
    scene.GetTweens()
        .Sequence(badge)
        .Append(engine::MoveTo(self, restPosition, kLegSeconds))
        .Join(engine::ScaleTo(self, {kPeakScale, kPeakScale, 1}, kLegSeconds))
        .AppendInterval(kLegSeconds)
        .Append(engine::MoveTo(self, endPosition, kLegSeconds))
        .Join(engine::ScaleTo(self, {0, 0, 1}, kLegSeconds))
        .OnComplete([self] {
            if (engine::GameObject* gone = self.Get()) {
                gone->scene().Destroy(*gone);
            }
        });
}

engine::Prefab MakePeifangIconPrefab() {
    return engine::Prefab(BuildBadge);
}
