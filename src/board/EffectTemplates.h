#pragma once

#include "platform/GameObject.h"
#include "platform/Prefab.h"

// The one-shot effects: each plays a short frame animation on unscaled time and then ends itself.

/// The sell effect: one object, hidden when its animation ends and shown again on every sale.
engine::GameObject& MakeSellEffect(engine::Scene& scene, engine::GameObject& parent);
/// Shown again: the animation starts over at once.
void ReplaySellEffect(engine::GameObject& effect, engine::Vec3 at);
/// Cloned at a fed human; each clone removes itself.
engine::Prefab MakeEatEffectPrefab();
/// Cloned at a dead human; each clone removes itself and raises the human-end check once as it ends.
engine::Prefab MakeDeathEffectPrefab();
