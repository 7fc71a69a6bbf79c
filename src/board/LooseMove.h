#pragma once

#include "platform/Math.h"
#include "platform/Tweener.h"

class BasicEntity;

/// Moves a card to `to` over `seconds` for as long as it lies alone. Once the player picks it up or it
/// joins a stack (the pointer works while cards move), the move lets it go: the pointer or the stack
/// places it from then on. A card already in a stack does not move at all.
engine::Tweener MoveWhileLoose(BasicEntity& card, engine::Vec3 to, float seconds);
