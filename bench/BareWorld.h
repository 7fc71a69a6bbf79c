#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace bench {

/// A Box2D world with copies of every body and fixture of `source`, in the same state and settings.
inline std::unique_ptr<b2World> CopyWorld(const b2World& source) {
    auto copy = std::make_unique<b2World>(source.GetGravity());
    copy->SetContinuousPhysics(source.GetContinuousPhysics());
    copy->SetAllowSleeping(source.GetAllowSleeping());
    copy->SetWarmStarting(source.GetWarmStarting());
    copy->SetSubStepping(source.GetSubStepping());
    for (const b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* made = copy->CreateBody(&def);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            made->CreateFixture(&fixtureDef);
        }
    }
    return copy;
}

} // namespace bench
