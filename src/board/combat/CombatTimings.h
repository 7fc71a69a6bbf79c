#pragma once

#include "platform/Layers.h"

// The pace of a fight, in seconds of game time and world units.
inline constexpr float kHumanStrikeInterval = 1.2f;
inline constexpr float kStrikeInterval = 1.5f;
inline constexpr float kEnemyStepInterval = 3;
inline constexpr float kEnemyStepLength = 1;
inline constexpr float kEnemyStepSeconds = 0.2f;
/// An enemy that ends a step closer than this to its human locks it into a fight.
inline constexpr float kEngageDistance = 1.5f;
inline constexpr float kLungeSeconds = 0.1f;
/// The damage number rises this many canvas pixels over its time.
inline constexpr float kDamageRise = 20;
inline constexpr float kDamageSeconds = 0.6f;
/// Fighters engaged by an enemy's step draw above the resting table.
inline constexpr int kFighterSortingOrder = 1 << engine::Layer::Attack;
