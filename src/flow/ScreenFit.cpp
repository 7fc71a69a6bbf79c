#include "flow/ScreenFit.h"

#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the visible width at 16:9, for which the table's size and places are designed.
constexpr float kDesignedHalfWidth = kTableZoom * 16 / 9;
// A table edge lies just outside the farthest card centre: half a card and half the wall's thickness.
constexpr float kEdgeBeyondTable = 0.55f + 0.5f;

float PixelsToUnits(const engine::Camera& camera, float pixels) { return pixels / camera.PixelsPerUnit(); }

float HalfVisibleWidth(const engine::Camera& camera) { return PixelsToUnits(camera, camera.ScreenSize().x / 2); }

/// A rounding difference at 16:9 itself counts as none, so the designed places hold to the last bit.
float Rounded(float units) {
    constexpr float kRounding = 0.001f;
    return std::abs(units) > kRounding ? units : 0.0f;
}

/// How much wider than 16:9 the screen is on each side, in world units.
float ExtraHalfWidth(const engine::Camera& camera) { return std::max(0.0f, HalfVisibleWidth(camera) - kDesignedHalfWidth); }

} // namespace

engine::Camera ScreenFit::HomeView(const engine::Camera& camera) {
    engine::Camera home;
    home.SetScreenSize(camera.ScreenSize());
    home.SetSafeInsets(camera.SafeInsets());
    // A screen narrower than 16:9 (a tablet, a window stood upright) sees the table's designed width
    // whole, and more of the table's length than it needs.
    const engine::Vec2 screen = camera.ScreenSize();
    home.orthographicSize = screen.x > 0 ? std::max(kTableZoom, kDesignedHalfWidth * screen.y / screen.x) : kTableZoom;
    return home;
}

float ScreenFit::TableHalfWidth(const engine::Camera& camera) {
    // The table stays centred, so the wider inset of the two sides limits both; an inset wider than
    // the screen's room beyond 16:9 narrows the table, so that no card lies under a notch.
    const engine::Camera home = HomeView(camera);
    const engine::ScreenInsets insets = home.SafeInsets();
    return kTableHalfSize.x + Rounded(ExtraHalfWidth(home) - PixelsToUnits(home, std::max(insets.left, insets.right)));
}

engine::Vec2 ScreenFit::SellZoneCentre(const engine::Camera& camera) {
    // The same distance from the home view's safe right and bottom edges as from the screen's at 16:9.
    const engine::Camera home = HomeView(camera);
    const engine::ScreenInsets insets = home.SafeInsets();
    return {kSellZoneCentre.x + Rounded(ExtraHalfWidth(home) - PixelsToUnits(home, insets.right)),
            kSellZoneCentre.y + PixelsToUnits(home, insets.bottom)};
}

void ScreenFit::Update() {
    const engine::Camera& camera = gameObject().scene().GetCamera();
    if (camera.ScreenSize() == _fittedTo && camera.SafeInsets() == _fittedInsets) {
        return;
    }
    _fittedTo = camera.ScreenSize();
    _fittedInsets = camera.SafeInsets();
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
