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

/// What `UiInput::ClickWidget` did with a widget: pressed it, or why a pointer could not.
struct WidgetClick {
    enum class Outcome { Queued, NotShown, SwitchedOff, Covered };
    Outcome outcome = Outcome::NotShown;
    /// What a press at the widget's centre would reach instead, when it is covered.
    GameObject* cover = nullptr;

    explicit operator bool() const { return outcome == Outcome::Queued; }
};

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
    /// The visible buttons and toggles a pointer can press now, in drawing order: interactable, and
    /// the topmost widget at the centre of their visible part, so none that a dialog's backdrop or
    /// another panel covers.
    std::vector<UiNode> PressableWidgets() const;
    /// The visible button or toggle whose object has this name, or null.
    Selectable* FindWidget(std::string_view name) const;
    /// Queues a press and a release at the centre of the visible part of that widget, the way a finger
    /// would; it is clicked in the next frame. A widget a scroll list holds partly or wholly out of view
    /// is first scrolled into it, as a player would scroll to it. Nothing is queued for a widget that
    /// is not shown, is switched off or lies under something else: the outcome says which.
    WidgetClick ClickWidget(std::string_view name);
    /// Scrolls the list that holds the named widget just far enough to show it whole; false when no
    /// scroll list holds it or it is already in view.
    bool ScrollIntoView(std::string_view name);

private:
    /// Every screen canvas's laid-out objects, the canvases in drawing order.
    using ScreenLayout = std::vector<std::vector<UiNode>>;

    ScreenLayout LayOutScreen() const;
    static std::vector<UiNode> VisibleWidgetsIn(const ScreenLayout& layout);
    std::optional<UiNode> FindWidgetNode(std::string_view name) const;
    void Stage();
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
