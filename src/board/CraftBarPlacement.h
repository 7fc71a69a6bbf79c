#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"

/// The craft bar's canvas in canvas pixels (100 to a world unit): the track and the seconds beside it.
inline constexpr engine::Vec2 kCraftBarCanvasSize{156, 28};
/// In front of every card, raised, carried or fighting.
inline constexpr int kCraftBarSortingOrder = 1 << 20;
/// The gap between a card's upper edge and its bar, and how far above the card the bar reaches.
inline constexpr float kCraftBarGap = 0.04f;
inline constexpr float kCraftBarReach = kCraftBarGap + kCraftBarCanvasSize.y / 100;

/// Keeps a card's craft bar just above the card and, where that would leave the camera's view (a stack
/// at the top edge, a panned or zoomed table), inside the view instead, as long as the card itself is
/// at least partly in view.
class CraftBarPlacement final : public engine::Component {
public:
    void Update() override;
    /// Where the bar's centre goes for a card centred at `card`, in world units.
    static engine::Vec3 PlaceFor(engine::Vec3 card, const engine::Camera& camera);
};
