#pragma once

#include "platform/Math.h"

#include <span>

namespace engine {
class GameObject;
}

/// Spreads the cards of a rebuilt table that lie on top of one another (a saved run written by an
/// older game or by hand may hold a thousand cards on one spot), as the bounce would spread them, so
/// that physics does not pair every card of a pile with every other. `cards` are lone cards and the
/// top cards of stacks, each standing for its column; a card whose middle lies within an earlier
/// card's box moves to the nearest place on a grid around it clear of the others on the table. On a
/// table too full for that, the piles left are as small as the table allows.
void SpreadPiledCards(std::span<engine::GameObject* const> cards, engine::Vec2 tableHalfSize);
