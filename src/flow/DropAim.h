#pragma once

#include "platform/BoxCollider2D.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <vector>

/// Orders the colliders a carried card's box meets by how much of what the player sees under the box
/// each one is: a card partly hidden under another counts only for its visible part, so the card
/// drawn on top of where the player aims comes first even where a card beneath overlaps the box more.
/// A stack counts with the faces of all its cards; what is not a card (the sell zone) lies beneath
/// every card. Of two that show alike, the one drawn in front comes first; the rest keep their order.
std::vector<engine::Ref<engine::BoxCollider2D>> InOrderOfSight(std::vector<engine::Ref<engine::BoxCollider2D>> hits,
                                                               engine::Vec2 centre, engine::Vec2 size);
