#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

/// Fits the table to the screen's shape: on a screen wider than 16:9 (a phone) the table widens to the
/// screen's sides and the sell zone keeps to the screen's lower right corner, as the HUD keeps to the
/// edges; all of it inside the screen's safe area (a notch narrows the table). At 16:9 and narrower
/// with no insets, the table keeps its designed size and places. The fit is made for the home view
/// (centred, unzoomed), so panning and zooming leave the table as it is.
class ScreenFit final : public engine::Component {
public:
    engine::Ref<engine::GameObject> sellZone;
    engine::Ref<engine::GameObject> leftEdge;
    engine::Ref<engine::GameObject> rightEdge;

    void Update() override;

    /// The view the table is laid out for: centred on the table at its designed zoom, on this camera's screen.
    static engine::Camera HomeView(const engine::Camera& camera);
    /// How far from the table's centre a card's centre may lie across, on this camera's screen.
    static float TableHalfWidth(const engine::Camera& camera);
    /// Where the sell zone's centre goes on this camera's screen.
    static engine::Vec2 SellZoneCentre(const engine::Camera& camera);

private:
    engine::Vec2 _fittedTo{};
    engine::ScreenInsets _fittedInsets{};
};
