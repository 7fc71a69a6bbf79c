#include "board/CardPhysics.h"

#include "board/BasicEntity.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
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

void SetStackedCardsSimulated(const EntityManager& manager, bool on) {
    // The cards tagged "child" are exactly the cards under the top of each stack (the board check holds
    // that), so the stack list finds them without looking at every object in the scene.
    for (ParentEntity* stack : manager.LiveParents()) {
        for (const auto& ref : stack->Childrens) {
            BasicEntity* card = ref.Get();
            if (card == nullptr || card->gameObject().tag != "child" || card->gameObject().IsDestroying()) {
                continue;
            }
            SetBodySimulated(*card, on);
            card->gameObject().SetLocalPosition({0, 0, 0});
        }
    }
}
