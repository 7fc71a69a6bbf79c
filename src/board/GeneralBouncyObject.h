#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Rigidbody2D.h"

/// Pushes touching bodies apart and lets them come to rest, so cards dropped on one another spread out.
class GeneralBouncyObject final : public engine::Component {
public:
    float bounceForce = 10;
    float stopThreshold = 0.1f;
    float samePositionTolerance = 0.01f;
    float damping = 0.98f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void FixedUpdate() override;

private:
    engine::Rigidbody2D* Body();

    engine::Ref<engine::Rigidbody2D> rb;
};
