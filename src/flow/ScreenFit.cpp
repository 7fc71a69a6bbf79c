#include "flow/ScreenFit.h"

#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "platform/Scene.h"

#include <algorithm>

namespace {

// Half the visible width at 16:9, for which the table's size and places are designed.
constexpr float kDesignedHalfWidth = kTableZoom * 16 / 9;
// A table edge lies just outside the farthest card centre: half a card and half the wall's thickness.
constexpr float kEdgeBeyondTable = 0.55f + 0.5f;

float HalfVisibleWidth(const engine::Camera& camera) { return camera.ScreenSize().x / (2 * camera.PixelsPerUnit()); }

/// How much wider than 16:9 the screen is, on each side, in world units; a rounding difference at 16:9
/// itself counts as none, so the designed places hold to the last bit.
float ExtraHalfWidth(const engine::Camera& camera) {
    constexpr float kRounding = 0.001f;
    const float extra = HalfVisibleWidth(camera) - kDesignedHalfWidth;
    return extra > kRounding ? extra : 0.0f;
}

} // namespace

engine::Camera ScreenFit::HomeView(const engine::Camera& camera) {
    engine::Camera home;
    home.SetScreenSize(camera.ScreenSize());
    home.orthographicSize = kTableZoom;
    return home;
}

float ScreenFit::TableHalfWidth(const engine::Camera& camera) {
    return kTableHalfSize.x + ExtraHalfWidth(HomeView(camera));
}

engine::Vec2 ScreenFit::SellZoneCentre(const engine::Camera& camera) {
    // The same distance from the home view's right edge as at 16:9.
    return {kSellZoneCentre.x + ExtraHalfWidth(HomeView(camera)), kSellZoneCentre.y};
}

void ScreenFit::Update() {
    const engine::Camera& camera = gameObject().scene().GetCamera();
    if (camera.ScreenSize() == _fittedTo) {
        return;
    }
    _fittedTo = camera.ScreenSize();
    const float halfWidth = TableHalfWidth(camera);
    if (GameControll* controll = GameControll::Instance()) {
        controll->tableHalfSize.x = halfWidth;
    }
    if (engine::GameObject* zone = sellZone.Get()) {
        zone->SetPosition(engine::Vec3(SellZoneCentre(camera)));
    }
    for (const auto& [edge, side] : {std::pair{leftEdge, -1.0f}, {rightEdge, 1.0f}}) {
        if (engine::GameObject* wall = edge.Get()) {
            wall->SetPosition({side * (halfWidth + kEdgeBeyondTable), wall->GetPosition().y, 0});
        }
    }
}
