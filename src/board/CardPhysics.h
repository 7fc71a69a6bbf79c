#pragma once

class BasicEntity;
class EntityManager;

// The physics side of a card: its box collider, which on a stack's top card covers the whole column,
// and its rigid body, switched off for cards hanging inside a stack.

inline constexpr float kCardWidth = 1.1f;
inline constexpr float kCardHeight = 1.3f;
/// How far each card of a stack hangs below the one above it.
inline constexpr float kStackStep = 0.25f;
/// How much of a pushed card's speed is left after each physics step.
inline constexpr float kCardBounceDamping = 0.86f;

/// Sizes the card's collider for a column of `cardCount` cards hanging below it (1 for a lone card).
void SetStackCollider(BasicEntity& card, int cardCount);
void SetBodySimulated(BasicEntity& card, bool simulated);
/// Switches the bodies of the cards hanging inside every stack, and puts each back on its anchor.
void SetStackedCardsSimulated(const EntityManager& manager, bool on);
