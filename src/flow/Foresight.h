#pragma once

#include "board/CardFace.h"
#include "platform/Component.h"

#include <unordered_map>

class BasicEntity;

/// How many humans the food on the table leaves hungry at the year end: each fed human takes exactly
/// the ration from the food cards (a card's surplus stays), so the food feeds whole rations only.
int HumansGoingHungry(int humans, int food, int ration);

/// Warns the player of trouble before it comes: a human that has stood idle (not working in a stack,
/// not fighting, not carried) for `idleSeconds` of game time, and a producer on its last use, each get
/// a badge on their card. Lives on the controller's object.
class Foresight final : public engine::Component {
public:
    static constexpr float idleSeconds = 10;

    void Update() override;

    /// What a card shows now, as the state dump names it ("idle", "lastUse"), or empty.
    static const char* MarkerName(CardMarker marker);

private:
    CardMarker MarkerFor(const BasicEntity& card, float idle) const;

    /// Game seconds each human on the table has been idle.
    std::unordered_map<const BasicEntity*, float> _idle;
};
