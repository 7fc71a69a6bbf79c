#include "flow/ScreenFit.h"

#include "flow/GameControll.h"
#include "flow/TableScene.h"
#include "flow/shop/PackShop.h"
#include "platform/Scene.h"
#include "platform/widgets/ScreenScaler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Half the visible width at 16:9, for which the table's size and places are designed.
constexpr float kDesignedHalfWidth = kTableZoom * 16 / 9;
// A table edge lies just outside the farthest card centre: half a card and half the wall's thickness.
constexpr float kEdgeBeyondTable = 0.55f + 0.5f;

float PixelsToUnits(const engine::Camera& camera, float pixels) {
    return pixels / camera.PixelsPerUnit();
}

float HalfVisibleWidth(const engine::Camera& camera) {
    return PixelsToUnits(camera, camera.ScreenSize().x / 2);
}

/// A rounding difference at 16:9 itself counts as none, so the designed places hold to the last bit.
float Rounded(float units) {
    constexpr float kRounding = 0.001f;
    return std::abs(units) > kRounding ? units : 0.0f;
}

/// Upright, the sell zone lies at the bottom of the table in its middle, and the pack spots in two rows
/// above it, so close to the middle that the cards a pack deals around itself land in the home view.
constexpr engine::Vec2 kUprightSellZoneCentre{0, -(kTableHalfSize.y - 0.15f)};
constexpr float kUprightPackRow = kUprightSellZoneCentre.y + kSellZoneSize.y / 2 + 0.7f;
constexpr float kUprightPackStep = 1.15f;
constexpr std::array<engine::Vec2, 7> kUprightPackSpots{{{-1.5f * kUprightPackStep, kUprightPackRow},
                                                         {-0.5f * kUprightPackStep, kUprightPackRow},
                                                         {0.5f * kUprightPackStep, kUprightPackRow},
                                                         {1.5f * kUprightPackStep, kUprightPackRow},
                                                         {-kUprightPackStep, kUprightPackRow + 1.45f},
                                                         {0, kUprightPackRow + 1.45f},
                                                         {kUprightPackStep, kUprightPackRow + 1.45f}}};
/// Upright, a new year's arrivals come this much nearer the middle than lying down.
constexpr float kUprightTradingSqueeze = 0.5f;

/// How much wider than 16:9 the screen is on each side, in world units.
float ExtraHalfWidth(const engine::Camera& camera) {
    return std::max(0.0f, HalfVisibleWidth(camera) - kDesignedHalfWidth);
}

} // namespace

engine::Camera ScreenFit::HomeView(const engine::Camera& camera) {
    engine::Camera home;
    home.SetScreenSize(camera.ScreenSize());
    home.SetSafeInsets(camera.SafeInsets());
    // A screen narrower than 16:9 (a tablet, a window stood upright) sees the table's designed width
    // whole, and more of the table's length than it needs.
    const engine::Vec2 screen = camera.ScreenSize();
    if (IsUpright(camera)) {
        // As many pixels to a unit as lying down on the 1080-high reference: the table's whole height
        // and as much of its width as the screen holds.
        home.orthographicSize = std::max(kTableZoom, kTableZoom * screen.y / engine::kReferenceResolution.y);
    } else {
        home.orthographicSize =
            screen.x > 0 ? std::max(kTableZoom, kDesignedHalfWidth * screen.y / screen.x) : kTableZoom;
    }
    return home;
}

bool ScreenFit::IsUpright(const engine::Camera& camera) {
    return camera.ScreenSize().y > camera.ScreenSize().x;
}

engine::Vec3 ScreenFit::PackSpot(const engine::Camera& camera, std::size_t index) {
    const engine::Vec2 spot =
        IsUpright(camera) ? kUprightPackSpots.at(index)
                          : engine::Vec2{kFirstPackSpotX + kPackSpotStep * static_cast<float>(index), kPackSpotY};
    return engine::Vec3(spot);
}

engine::Vec2 ScreenFit::TradingPosition(const engine::Camera& camera, engine::Vec2 designed) {
    return IsUpright(camera) ? engine::Vec2{designed.x * kUprightTradingSqueeze, designed.y} : designed;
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
    if (IsUpright(camera)) {
        return kUprightSellZoneCentre; // far from every edge of the screen
    }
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
    if (PackShop* packs = shop.Get()) {
        for (std::size_t i = 0; i < packs->bagpos.size(); ++i) {
            packs->bagpos[i] = PackSpot(camera, i);
        }
    }
    if (GameControll* controll = GameControll::Instance()) {
        for (std::size_t i = 0; i < controll->tradingpos.size() && i < kTradingPositions.size(); ++i) {
            if (engine::GameObject* place = controll->tradingpos[i].Get()) {
                place->SetPosition(engine::Vec3(TradingPosition(camera, kTradingPositions[i])));
            }
        }
    }
    for (const auto& [edge, side] : {std::pair{leftEdge, -1.0f}, {rightEdge, 1.0f}}) {
        if (engine::GameObject* wall = edge.Get()) {
            wall->SetPosition({side * (halfWidth + kEdgeBeyondTable), wall->GetPosition().y, 0});
        }
    }
}
