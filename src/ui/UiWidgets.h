#pragma once

#include "platform/Math.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
} // namespace engine

// Small builders for the views' widget trees.
namespace ui {

/// Pixels of the 1920x1080 reference per density-independent pixel: a 1080p phone screen is xxhdpi.
inline constexpr float kPixelsPerDp = 3;
/// The least text size: 12 dp on a 6.5-inch 2400x1080 phone (about 400 dpi, 2.5 pixels a dp), where a
/// pixel of the reference is a pixel of the screen.
inline constexpr float kMinFontSize = 30;
/// The least size of anything a finger presses.
inline constexpr float kMinTouchTarget = 48 * kPixelsPerDp;
/// Text on dark panels and text on parchment.
inline constexpr engine::Color kLight{255, 246, 224, 255};
inline constexpr engine::Color kInk{48, 32, 20, 255};

/// A fixed size with its top-right corner `fromRight` in from the parent's top-right corner.
inline engine::RectLayout AtTopRight(engine::Vec2 fromRight, engine::Vec2 size) {
    return {.anchorMin = {1, 0},
            .anchorMax = {1, 0},
            .pivot = {1, 0},
            .anchoredPosition = {-fromRight.x, fromRight.y},
            .sizeDelta = size};
}

engine::GameObject& Widget(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           const engine::RectLayout& layout);
engine::Label& AddLabel(engine::GameObject& object, float fontSize, engine::Color color,
                        engine::HorizontalAlign align = engine::HorizontalAlign::Center);
/// An image of the ui atlas; `blocksPointer` keeps presses on it from reaching the table.
engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, bool blocksPointer);
engine::Button& AddButton(engine::GameObject& object, const std::string& sprite, std::function<void()> onClick);
/// Moves or resizes a widget made by `Widget`.
void Place(engine::GameObject& object, const engine::RectLayout& layout);

} // namespace ui
