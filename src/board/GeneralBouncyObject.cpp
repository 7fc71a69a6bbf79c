#include "board/GeneralBouncyObject.h"

#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"

namespace {
// Cards lying exactly on one another cannot be told apart by direction; such a pair is pushed towards
// the lower right.
constexpr float kDiagonal = 0.70710677f;
} // namespace

engine::Rigidbody2D* GeneralBouncyObject::Body() {
    if (!rb) {
        rb = gameObject().GetComponent<engine::Rigidbody2D>();
    }
    return rb.Get();
}

void GeneralBouncyObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* body = Body();
    engine::Rigidbody2D* other = collision.rigidbody.Get();
    if (body == nullptr || other == nullptr) {
        return;
    }
    // A card at rest stays where the player saw it settle; the one that runs into it bounces off. An
    // enemy is the exception: it shoves its way through, or a card lying where its step ends would send
    // it back every time and keep it from its human for good. The bounce below wakes the card it shoves.
    const engine::GameObject* pusher = collision.gameObject.Get();
    if (body->IsResting() && (pusher == nullptr || pusher->layer != engine::Layer::Enemy)) {
        return;
    }
    engine::Vec2 d = other->GetPosition() - body->GetPosition();
    const float distance = d.Length();
    d = distance > 0.00001f ? d * (1 / distance) : engine::Vec2{0, 0};
    if (distance < samePositionTolerance) {
        body->AddForce({bounceForce * kDiagonal, bounceForce * -kDiagonal}, engine::ForceMode::Impulse);
    } else {
        body->AddForce(-d * bounceForce, engine::ForceMode::Impulse);
    }
}

void GeneralBouncyObject::FixedUpdate() {
    engine::Rigidbody2D* body = Body();
    if (body == nullptr) {
        return;
    }
    if (body->GetVelocity().Length() < stopThreshold) {
        // At rest, the steps would only set it to rest again until something moves it.
        if (body->Rest()) {
            body->PauseUntilMoved(*this);
        }
    } else {
        body->SetVelocity(body->GetVelocity() * damping);
        body->SetAngularVelocity(body->GetAngularVelocity() * damping);
    }
}
