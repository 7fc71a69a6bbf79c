#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "platform/widgets/UiLayout.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Input;
class Selectable;
class ScrollList;

/// The UI's hold on the pointer. Added to a scene object, it registers an input stage that runs before
/// the game's updates: a press on a visible widget or a blocking image of a screen canvas is taken
/// from the table (Input::CaptureForUi), a press and release on the same button clicks it, and a drag
/// that starts in a scroll list scrolls it. The secondary pointer's press and the mouse wheel over such
/// a widget are taken from the table too. World canvases (card faces) never take the pointer.
class UiInput final : public Component {
public:
    /// A drag longer than this (logical pixels) scrolls instead of clicking.
    float dragThreshold = 12;
    /// How far one notch of the mouse wheel scrolls a list, in canvas pixels.
    float wheelStep = 200;

    void Awake() override;

    /// The topmost screen-canvas widget object under the point that takes presses, or null.
    GameObject* HitTest(Vec2 screen) const;
    /// Every visible, enabled button and toggle of the screen canvases, in drawing order.
    std::vector<UiNode> VisibleWidgets() const;
    /// The visible button or toggle whose object has this name, or null.
    Selectable* FindWidget(std::string_view name) const;
    /// Queues a press and a release at the centre of the visible part of that widget, the way a finger
    /// would; it is clicked in the next frame. A widget a scroll list holds partly or wholly out of view
    /// is first scrolled into it, as a player would scroll to it. False when no such widget is shown.
    bool ClickWidget(std::string_view name);
    /// Scrolls the list that holds the named widget just far enough to show it whole; false when no
    /// scroll list holds it or it is already in view.
    bool ScrollIntoView(std::string_view name);

private:
    void Stage();
    std::optional<UiNode> FindWidgetNode(std::string_view name) const;
    void EndPress();
    void TrackDrag(ScrollList& list, float offset);
    void Wheel(Input& input);

    // Ends with the component, so the stage never runs for a destroyed one.
    ScopedConnection _stage;
    Ref<Selectable> _pressed;
    Ref<ScrollList> _dragged;
    Vec2 _pressPosition{};
    float _pressOffset = 0;
    float _dragScale = 1;
    bool _dragging = false;
    // How fast the dragged list moved lately and when it last moved: a list let go while still
    // moving glides on.
    float _dragVelocity = 0;
    double _lastDragMove = 0;
    std::uint64_t _lastDragMoveFrame = 0;
    std::uint64_t _frame = 0;
};

} // namespace engine
