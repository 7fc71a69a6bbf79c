#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

namespace engine {
class Label;
} // namespace engine

/// The recipe-learned badge: "<product>配方" flies off the opened pack to the middle of the view, grows,
/// rests a moment, then shrinks away into the recipe book's corner and is gone.
class PeifangIcon final : public engine::Component {
public:
    static constexpr float kLegSeconds = 0.3f;
    static constexpr float kPeakScale = 1.3f;

    engine::Ref<engine::Label> T_Name;
    /// Where the badge rests between its legs: the middle of the player's view.
    engine::Vec3 restPosition{};
    /// Where the flight ends; the controller's `aniendPos`.
    engine::Vec3 endPosition{};

    /// Names the badge after recipe `index`'s product and starts its flight from where it stands.
    void SetPeifangIndex(int index);

private:
    void PeiFangAni();
};

engine::Prefab MakePeifangIconPrefab();
