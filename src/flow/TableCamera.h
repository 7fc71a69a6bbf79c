#pragma once

#include "flow/TableScene.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"

#include <optional>

/// The player's view of the table. The secondary pointer (the right mouse button, or a second finger)
/// pans it, and so does the pointer pressed on the bare table (one finger, where no card or pack lies); the mouse wheel
/// and a pinch of two fingers zoom it about the pointer or the pinch's centre. The view stays within limits: never
/// closer than `closestSize`, never wider than the whole table, and never beyond the table's edges. A second finger
/// that comes before the first has carried anything makes a pinch of that press; a carry already under way goes on, and
/// the card stays under its finger while the other pans.
class TableCamera final : public engine::Component {
public:
    /// Half the visible height at the closest zoom, in world units.
    float closestSize = 2.6f;
    /// How much closer one notch of the wheel turned away from the player brings the table.
    float notchZoom = 1.1f;

    void Update() override;

    /// How many times closer than the home view the camera shows the table (1 at the start).
    static float Zoom(const engine::Camera& camera);
    /// The table point this view shows where the home view shows `home`: a place kept to the screen,
    /// like the spot above a shop entry or the recipe book's button. At the home view, `home` itself.
    static engine::Vec3 AtHomeSpot(const engine::Camera& camera, engine::Vec3 home);
    /// How far the table reaches from its centre on this camera's screen, in world units.
    static engine::Vec2 TableExtent(const engine::Camera& camera);
    /// Half the visible height that shows the whole table, and never less than the home view's.
    static float WidestSize(const engine::Camera& camera);
    /// Back to the home view, which shows the whole table: a run left for the start screen leaves the
    /// next run to open on it.
    static void ShowHome(engine::Camera& camera);
    /// Puts the camera's zoom between `closest` and the widest, and its view within the table.
    static void Clamp(engine::Camera& camera, float closest);
    /// Magnifies the view by `factor` (above 1: closer) so that `screen` keeps showing the same point.
    void ZoomAbout(engine::Vec2 screen, float factor);

private:
    enum class Gesture { None, Pan, PointerPan, Pinch };

    void Begin(const engine::Input& input);
    void Follow(const engine::Input& input);
    /// A press on the bare table, seen the frame after the controller found nothing under it, pans.
    void FollowBarePress(const engine::Input& input);
    /// Moves the camera so that the screen point shows the world point.
    void Hold(engine::Vec3 world, engine::Vec2 screen);

    Gesture _gesture = Gesture::None;
    /// The point of the table held under the panning pointer or the pinch's centre.
    engine::Vec3 _held{};
    float _pinchStartDistance = 0;
    float _pinchStartSize = 0;
    /// Where the pointer came down on the table, while it is held and nothing is pinched; the
    /// controller decides in the same frame whether it took a card there.
    std::optional<engine::Vec3> _pressedOn;
    /// The screen the view was last fitted to.
    engine::Vec2 _screen{};
};
