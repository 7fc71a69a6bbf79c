#include "board/CraftBarPlacement.h"

#include "board/CardPhysics.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace {
// Half of the canvas at 100 pixels to a unit, hence 200: 28 pixels give 0.14 units, 156 give 0.78.
constexpr float kHalfHeight = kCraftBarCanvasSize.y / 200;
constexpr float kHalfWidth = kCraftBarCanvasSize.x / 200;
} // namespace

engine::Vec3 CraftBarPlacement::PlaceFor(engine::Vec3 card, const engine::Camera& camera) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = camera.ScreenSize().x / (2 * camera.PixelsPerUnit());
    const engine::Vec3 wanted{card.x, card.y + kCardHeight / 2 + kHalfHeight + kCraftBarGap, card.z};
    // A card wholly out of a zoomed view takes its bar along; only a bar of a card in sight is kept in it.
    const bool inSight = std::abs(card.x - camera.position.x) < halfWidth + kCardWidth / 2 &&
                         std::abs(card.y - camera.position.y) < halfHeight + kCardHeight / 2;
    if (!inSight) {
        return wanted;
    }
    const float top = camera.position.y + halfHeight - kHalfHeight - kCraftBarGap;
    const float bottom = camera.position.y - halfHeight + kHalfHeight + kCraftBarGap;
    const float left = camera.position.x - halfWidth + kHalfWidth + kCraftBarGap;
    const float right = camera.position.x + halfWidth - kHalfWidth - kCraftBarGap;
    return {std::clamp(wanted.x, left, std::max(left, right)), std::clamp(wanted.y, std::min(bottom, top), top),
            card.z};
}

void CraftBarPlacement::Update() {
    engine::GameObject& bar = gameObject();
    const engine::GameObject* card = bar.Parent();
    if (card == nullptr) {
        return;
    }
    bar.SetPosition(PlaceFor(card->GetPosition(), bar.scene().GetCamera()));
}
