#include "board/CraftBarPlacement.h"

#include "board/CardPhysics.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <algorithm>

namespace {
constexpr float kHalfHeight = kCraftBarCanvasSize.y / 200;
constexpr float kHalfWidth = kCraftBarCanvasSize.x / 200;
} // namespace

engine::Vec3 CraftBarPlacement::PlaceFor(engine::Vec3 card, const engine::Camera& camera) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = camera.ScreenSize().x / (2 * camera.PixelsPerUnit());
    const float top = camera.position.y + halfHeight - kHalfHeight - kCraftBarGap;
    const float bottom = camera.position.y - halfHeight + kHalfHeight + kCraftBarGap;
    const float left = camera.position.x - halfWidth + kHalfWidth + kCraftBarGap;
    const float right = camera.position.x + halfWidth - kHalfWidth - kCraftBarGap;
    const float wantedY = card.y + kCardHeight / 2 + kHalfHeight + kCraftBarGap;
    return {std::clamp(card.x, left, std::max(left, right)), std::clamp(wantedY, std::min(bottom, top), top), card.z};
}

void CraftBarPlacement::Update() {
    engine::GameObject& bar = gameObject();
    const engine::GameObject* card = bar.Parent();
    if (card == nullptr) {
        return;
    }
    bar.SetPosition(PlaceFor(card->GetPosition(), bar.scene().GetCamera()));
}
