#include "ui/UiWidgets.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"

namespace ui {

engine::GameObject& Widget(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           const engine::RectLayout& layout) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<engine::RectTransform>(layout);
    return object;
}

void Place(engine::GameObject& object, const engine::RectLayout& layout) {
    object.GetComponent<engine::RectTransform>()->layout = layout;
}

engine::Label& AddLabel(engine::GameObject& object, float fontSize, engine::Color color,
                        engine::HorizontalAlign align) {
    auto& label = object.AddComponent<engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.horizontalAlign = align;
    return label;
}

engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, bool blocksPointer) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = {"ui", sprite};
    image.raycastTarget = blocksPointer;
    return image;
}

engine::Button& AddButton(engine::GameObject& object, const std::string& sprite, std::function<void()> onClick) {
    // The button brings its own image, and that image blocks the pointer so that a press does not
    // also reach the table. Icons and captions therefore go on child objects.
    AddImage(object, sprite, true);
    auto& button = object.AddComponent<engine::Button>();
    button.onClick = std::move(onClick);
    return button;
}

} // namespace ui
