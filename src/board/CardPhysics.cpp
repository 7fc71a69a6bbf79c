/*
 * Adjusts a card's collider and rigid body, doing nothing when the component is missing.
 */
#include "board/CardPhysics.h"

#include "board/BasicEntity.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"

// Three cards give height 1.3 + 0.5 = 1.8 and offset -0.25, so the upper edge stays at 0.65 and
// only the lower edge moves down.
void SetStackCollider(BasicEntity& card, int cardCount) {
    if (auto* collider = card.gameObject().GetComponent<engine::BoxCollider2D>()) {
        const auto below = static_cast<float>(cardCount - 1);
        collider->SetSize({kCardWidth, kCardHeight + kStackStep * below});
        collider->SetOffset({0, -kStackStep / 2 * below});
    }
}

void SetBodySimulated(BasicEntity& card, bool simulated) {
    if (auto* body = card.gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetSimulated(simulated);
    }
}
