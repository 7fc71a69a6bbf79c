#include "platform/widgets/UiInput.h"

#include "platform/Scene.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// A list let go longer than this after its last move, and not in the frame right after it, stays put:
/// the finger had stopped. The frame counts too, so that a slow frame does not swallow a flick.
constexpr double kFlingWindow = 0.05;
// Limits a fling in both directions, in canvas pixels per unit of unscaled time.
constexpr float kMaxFlingSpeed = 8000;

// A Selectable counts even when it is not interactable, so a switched-off button still blocks what
// lies behind it. Images and labels count only with raycastTarget set, and disabled components do
// not count.
bool TakesPresses(const GameObject& object) {
    for (Component* component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (dynamic_cast<Selectable*>(component) != nullptr || dynamic_cast<ScrollList*>(component) != nullptr) {
            return true;
        }
        if (auto* image = dynamic_cast<Image*>(component); image != nullptr && image->raycastTarget) {
            return true;
        }
        if (auto* label = dynamic_cast<Label*>(component); label != nullptr && label->raycastTarget) {
            return true;
        }
    }
    return false;
}

// A hit often lands on a label or image inside a button, so the search climbs from there to the
// nearest enabled T. A disabled one is passed over and the climb goes on. A null object gives
// null.
template <class T>
T* InSelfOrAbove(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->Parent()) {
        if (T* found = o->GetComponent<T>(); found != nullptr && found->Enabled()) {
            return found;
        }
    }
    return nullptr;
}

/// The topmost object under the point that takes presses, the last canvas drawn first.
GameObject* TopmostAt(const std::vector<std::vector<UiNode>>& layout, Vec2 screen) {
    for (auto nodes = layout.rbegin(); nodes != layout.rend(); ++nodes) {
        for (auto node = nodes->rbegin(); node != nodes->rend(); ++node) {
            if (node->IsVisibleAt(screen) && TakesPresses(*node->object)) {
                return node->object;
            }
        }
    }
    return nullptr;
}

/// Whether a press at the centre of the widget's visible part would click it, as a finger's would.
WidgetClick PressOutcome(const std::vector<std::vector<UiNode>>& layout, const UiNode& node) {
    // The node must come from VisibleWidgetsIn, which guarantees the Selectable that is used here
    // without a null check.
    auto* widget = node.object->GetComponent<Selectable>();
    if (!widget->interactable) {
        return {.outcome = WidgetClick::Outcome::SwitchedOff};
    }
    // The widget itself takes presses, so something is always hit there: it, or what lies over it.
    GameObject* hit = TopmostAt(layout, node.rect.Intersect(node.clip).Center());
    // The hit is compared after climbing, so the widget's own label does not count as a cover. A
    // panel on top leads to another Selectable or to none, and either means covered.
    if (hit != nullptr && InSelfOrAbove<Selectable>(hit) != widget) {
        return {.outcome = WidgetClick::Outcome::Covered, .cover = hit};
    }
    return {.outcome = WidgetClick::Outcome::Queued};
}

} // namespace

void UiInput::Awake() {
    _stage = gameObject().scene().AddInputStage([this] {
        // While the component is disabled or its object inactive, the stage does nothing and the
        // pointer is left to the table.
        if (IsActiveAndEnabled()) {
            Stage();
        }
    });
}

UiInput::ScreenLayout UiInput::LayOutScreen() const {
    Scene& scene = gameObject().scene();
    ScreenLayout layout;
    for (Canvas* canvas : CollectCanvases(scene, CanvasSpace::Screen)) {
        layout.push_back(LayoutCanvas(*canvas, scene.GetCamera()));
    }
    return layout;
}

GameObject* UiInput::HitTest(Vec2 screen) const {
    return TopmostAt(LayOutScreen(), screen);
}

std::vector<UiNode> UiInput::VisibleWidgetsIn(const ScreenLayout& layout) {
    std::vector<UiNode> widgets;
    for (const std::vector<UiNode>& nodes : layout) {
        for (const UiNode& node : nodes) {
            const auto* widget = node.object->GetComponent<Selectable>();
            // An entry scrolled wholly out of its list has an empty intersection and is left out.
            // One that is partly cut off stays, with its full rect.
            if (widget != nullptr && widget->Enabled() && !node.rect.Intersect(node.clip).Empty()) {
                widgets.push_back(node);
            }
        }
    }
    return widgets;
}

std::vector<UiNode> UiInput::VisibleWidgets() const {
    return VisibleWidgetsIn(LayOutScreen());
}

std::vector<UiNode> UiInput::PressableWidgets() const {
    const ScreenLayout layout = LayOutScreen();
    std::vector<UiNode> widgets = VisibleWidgetsIn(layout);
    std::erase_if(widgets, [&layout](const UiNode& node) {
        return PressOutcome(layout, node).outcome != WidgetClick::Outcome::Queued;
    });
    return widgets;
}

std::optional<UiNode> UiInput::FindWidgetNode(std::string_view name) const {
    for (const UiNode& node : VisibleWidgets()) {
        if (node.object->name == name) {
            return node;
        }
    }
    return std::nullopt;
}

Selectable* UiInput::FindWidget(std::string_view name) const {
    std::optional<UiNode> node = FindWidgetNode(name);
    return node ? node->object->GetComponent<Selectable>() : nullptr;
}

bool UiInput::ScrollIntoView(std::string_view name) {
    Scene& scene = gameObject().scene();
    for (Canvas* canvas : CollectCanvases(scene, CanvasSpace::Screen)) {
        const std::vector<UiNode> nodes = LayoutCanvas(*canvas, scene.GetCamera());
        for (const UiNode& node : nodes) {
            if (node.object->name != name || node.object->GetComponent<Selectable>() == nullptr) {
                continue;
            }
            ScrollList* list = InSelfOrAbove<ScrollList>(node.object->Parent());
            if (list == nullptr) {
                return false;
            }
            const auto listNode = std::find_if(nodes.begin(), nodes.end(),
                                               [list](const UiNode& n) { return n.object == &list->gameObject(); });
            if (listNode == nodes.end()) {
                return false;
            }
            const Rect view = listNode->rect.Intersect(listNode->clip);
            float move = 0;
            if (node.rect.y < view.y) {
                move = node.rect.y - view.y;
            } else if (node.rect.y + node.rect.h > view.y + view.h) {
                move = std::min(node.rect.y + node.rect.h - (view.y + view.h), node.rect.y - view.y);
            }
            list->SetScrollOffset(std::clamp(list->ScrollOffset() + move / listNode->scale.y, 0.0f, list->MaxScroll()));
            return move != 0;
        }
    }
    return false;
}

WidgetClick UiInput::ClickWidget(std::string_view name) {
    std::optional<UiNode> node = FindWidgetNode(name);
    // Only heights are compared, since lists scroll vertically. After a scroll the old node's rect
    // is stale, so the widget is looked up again.
    if (!node || node->rect.Intersect(node->clip).h < node->rect.h) {
        if (ScrollIntoView(name)) {
            node = FindWidgetNode(name);
        }
    }
    if (!node) {
        return {};
    }
    if (const WidgetClick outcome = PressOutcome(LayOutScreen(), *node); !outcome) {
        return outcome;
    }
    // The centre of the visible part is the same point PressOutcome has just tested, so the queued
    // press lands on what was checked.
    const Vec2 centre = node->rect.Intersect(node->clip).Center();
    Input& input = gameObject().scene().GetInput();
    input.QueuePress(centre);
    input.QueueRelease(centre);
    return {.outcome = WidgetClick::Outcome::Queued};
}

void UiInput::Stage() {
    ++_frame;
    Input& input = gameObject().scene().GetInput();
    const Vec2 position = input.PointerPosition();
    if (input.RawPointerDown()) {
        // Clears what an earlier press left behind, so the new one starts without a widget, a list
        // or a running drag.
        EndPress();
        if (GameObject* hit = HitTest(position)) {
            input.CaptureForUi();
            Selectable* widget = InSelfOrAbove<Selectable>(hit);
            if (widget != nullptr && widget->interactable) {
                widget->_pressed = true;
                _pressed = widget;
            }
            // A button inside a list sets both _pressed and _dragged; the drag threshold later
            // settles which of them gets the gesture.
            if (ScrollList* list = InSelfOrAbove<ScrollList>(hit)) {
                // A finger on a gliding list stops it.
                list->Fling(0);
                _dragged = list;
                _dragVelocity = 0;
                _pressOffset = list->ScrollOffset();
                _dragScale = 1;
                // The hit came from the layout of an enabled canvas, so the climb always reaches
                // one and the result needs no null check.
                for (const UiNode& node : LayoutCanvas(*InSelfOrAbove<Canvas>(hit), gameObject().scene().GetCamera())) {
                    if (node.object == &list->gameObject()) {
                        _dragScale = node.scale.y;
                    }
                }
            }
            _pressPosition = position;
        }
    }
    // The release frame is included, so the last movement still counts and the fling can start.
    if (ScrollList* list = _dragged.Get(); list != nullptr && (input.RawPointer() || input.RawPointerUp())) {
        // The offset is worked out from the press, not added up frame by frame: pressed at offset
        // 100, a finger 40 pixels up at scale 2 gives 100 + 40 / 2 = 120.
        const float moved = position.y - _pressPosition.y;
        if (!_dragging && std::abs(moved) > dragThreshold) {
            _dragging = true;
            // Once the drag begins the button lets go, so the release cannot click it, even if the
            // finger comes back to it.
            if (Selectable* widget = _pressed.Get()) {
                widget->_pressed = false;
            }
            _pressed = nullptr;
        }
        if (_dragging) {
            // Dragging up moves the content up: the offset grows.
            TrackDrag(*list, std::clamp(_pressOffset - moved / _dragScale, 0.0f, list->MaxScroll()));
            const bool stillMoving = _frame - _lastDragMoveFrame <= 1 ||
                                     gameObject().scene().GetTime().UnscaledTime() - _lastDragMove <= kFlingWindow;
            if (input.RawPointerUp() && stillMoving) {
                list->Fling(std::clamp(_dragVelocity, -kMaxFlingSpeed, kMaxFlingSpeed));
            }
        }
    }
    // The secondary pointer moves the table's view; over a widget or a blocking panel it moves nothing.
    if (input.RawSecondaryDown() && HitTest(input.SecondaryPosition()) != nullptr) {
        input.CaptureSecondaryForUi();
    }
    Wheel(input);
    if (input.RawPointerUp()) {
        Selectable* widget = _pressed.Get();
        // A click needs the widget still alive, interactable and active, and the release over it
        // or one of its children.
        const bool click = widget != nullptr && widget->interactable && widget->IsActiveAndEnabled() &&
                           InSelfOrAbove<Selectable>(HitTest(position)) == widget;
        // The press ends before OnClick, so a handler that changes the UI finds no press still
        // held.
        EndPress();
        if (click) {
            widget->OnClick();
        }
    }
}

void UiInput::TrackDrag(ScrollList& list, float offset) {
    const Time& time = gameObject().scene().GetTime();
    // Measured before the offset is set. A finger pulling on past the end of the list gives 0
    // here, because the offset passed in is already clamped.
    const float moved = offset - list.ScrollOffset();
    list.SetScrollOffset(offset);
    // A frame without movement keeps the earlier velocity and time, from which Stage judges
    // whether the list was still moving. The second test prevents a division by zero.
    if (moved == 0 || time.UnscaledDeltaTime() <= 0) {
        return;
    }
    const float velocity = moved / time.UnscaledDeltaTime();
    // Frames of one steady stroke are averaged; a stroke after a pause starts afresh.
    _dragVelocity = time.UnscaledTime() - _lastDragMove <= kFlingWindow ? (_dragVelocity + velocity) / 2 : velocity;
    // Stored only after the velocity is worked out, which needs the time of the previous move.
    _lastDragMove = time.UnscaledTime();
    _lastDragMoveFrame = _frame;
}

void UiInput::Wheel(Input& input) {
    const float notches = input.WheelNotches();
    if (notches == 0) {
        return;
    }
    GameObject* hit = HitTest(input.WheelPosition());
    // Any object that takes presses keeps the wheel from the table, even with no list to scroll.
    if (hit != nullptr) {
        input.TakeWheelForUi();
    }
    // One notch of -1 adds wheelStep times decelerationRate to the list's velocity; +1 takes the
    // same amount away.
    if (ScrollList* list = InSelfOrAbove<ScrollList>(hit)) {
        // A notch away from the user shows what lies above. Each notch adds a glide of one step, so a
        // quick turn of several notches runs on further.
        list->Fling(list->Velocity() - notches * wheelStep * list->decelerationRate);
    }
}

// The drag's velocity, offset and scale stay as they are; the next press on a list sets them anew.
void UiInput::EndPress() {
    if (Selectable* widget = _pressed.Get()) {
        widget->_pressed = false;
    }
    _pressed = nullptr;
    _dragged = nullptr;
    _dragging = false;
}

} // namespace engine
