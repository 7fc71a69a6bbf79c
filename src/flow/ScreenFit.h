#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <cstddef>

class PackShop;

/// Fits the table to the screen's shape: on a screen wider than 16:9 (a phone) the table widens to the
/// screen's sides and the sell zone keeps to the screen's lower right corner, as the HUD keeps to the
/// edges; all of it inside the screen's safe area (a notch narrows the table). At 16:9 and narrower
/// with no insets, the table keeps its designed size and places. The fit is made for the home view
/// (centred, unzoomed), so panning and zooming leave the table as it is.
///
/// A screen stood upright sees the table as closely as one lying down, so that a card's face reads the
/// same on either: its home view shows the table's whole height and the middle of its width, and the
/// player pans along it. The sell zone, the pack spots and the new year's arrivals then keep to the
/// middle of the table, where every sideways pan still shows them.
class ScreenFit final : public engine::Component {
public:
    engine::Ref<engine::GameObject> sellZone;
    engine::Ref<PackShop> shop;
    engine::Ref<engine::GameObject> leftEdge;
    engine::Ref<engine::GameObject> rightEdge;

    void Update() override;

    /// The view the table is laid out for: centred on the table at its designed zoom, on this camera's screen.
    static engine::Camera HomeView(const engine::Camera& camera);
    /// How far from the table's centre a card's centre may lie across, on this camera's screen.
    static float TableHalfWidth(const engine::Camera& camera);
    /// Where the sell zone's centre goes on this camera's screen.
    static engine::Vec2 SellZoneCentre(const engine::Camera& camera);
    /// Where the pack of shop entry `index` appears at the home view on this camera's screen.
    static engine::Vec3 PackSpot(const engine::Camera& camera, std::size_t index);
    /// Where a new year's trader or visitor may appear, `designed` being its place lying down.
    static engine::Vec2 TradingPosition(const engine::Camera& camera, engine::Vec2 designed);
    /// Whether this camera's screen stands upright (taller than wide).
    static bool IsUpright(const engine::Camera& camera);

private:
    engine::Vec2 _fittedTo{};
    engine::ScreenInsets _fittedInsets{};
};
