#include "platform/Rigidbody2D.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

#include <box2d/box2d.h>

namespace engine {

void Rigidbody2D::Awake() {
    _syncedPosition = _bodyPosition = gameObject().GetPosition().XY();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position = {_syncedPosition.x, _syncedPosition.y};
    def.enabled = false;
    PhysicsWorld& world = PhysicsOf(*this);
    _body = world.World().CreateBody(&def);
    world.Add(*this);
    // Colliders already on the object leave their static bodies for this one.
    for (Component* component : gameObject().Components()) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(component)) {
            collider->Rebuild();
        }
    }
}

void Rigidbody2D::OnDestroy() {
    ResumePaused();
    for (Component* component : gameObject().Components()) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(component);
            collider != nullptr && collider->_rigidbody == this) {
            collider->Detach();
            // It goes back into the world on a static body of its own.
            PhysicsOf(*this).MarkDirty(*collider);
        }
    }
    PhysicsWorld& world = PhysicsOf(*this);
    world.World().DestroyBody(_body);
    _body = nullptr;
    world.Remove(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated && !_simulated) {
        _body->SetLinearVelocity({0, 0});
        _angularVelocity = 0;
    }
    if (simulated != _simulated) {
        _simulated = simulated;
        PhysicsOf(*this).MarkDirty(*this);
    }
}

Vec2 Rigidbody2D::GetVelocity() const {
    const b2Vec2& velocity = _body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    Wake();
    _body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    Wake();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    if (!_simulated) {
        return;
    }
    Wake();
    if (mode == ForceMode::Impulse) {
        _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        _body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

float Rigidbody2D::GetMass() const {
    if (!_resting) {
        return _body->GetMass();
    }
    // Box2D gives a static body no mass; it has the mass it will move with when woken.
    float mass = 0;
    for (const b2Fixture* fixture = _body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2MassData data;
        fixture->GetMassData(&data);
        mass += data.mass;
    }
    return mass;
}

Vec2 Rigidbody2D::GetPosition() const {
    const b2Vec2& position = _body->GetPosition();
    return {position.x, position.y};
}

void Rigidbody2D::PauseUntilMoved(Component& component) {
    component.SetFixedUpdatePaused(true);
    _pausedUntilMoved.emplace_back(&component);
}

bool Rigidbody2D::Rest() {
    _body->SetLinearVelocity({0, 0});
    _angularVelocity = 0;
    if (!_resting && _steppedSinceMoved) {
        _resting = true;
        // A static body costs the step nothing, and Box2D moves only the dynamic side of a contact.
        _body->SetType(b2_staticBody);
    }
    return _resting;
}

void Rigidbody2D::RestAt(Vec3 position) {
    GameObject& object = gameObject();
    object.SetPosition(position);
    _steppedSinceMoved = true;
    Rest();
    _syncedPosition = _bodyPosition = object.GetPosition().XY();
    _body->SetTransform({_syncedPosition.x, _syncedPosition.y}, 0);
}

void Rigidbody2D::Wake() {
    if (_resting) {
        _resting = false;
        _body->SetType(b2_dynamicBody);
    }
    ResumePaused();
}

void Rigidbody2D::LookAround() {
    Wake();
    _steppedSinceMoved = false;
    _body->SetAwake(true);
}

void Rigidbody2D::ResumePaused() {
    for (const Ref<Component>& paused : _pausedUntilMoved) {
        if (Component* component = paused.Get()) {
            component->SetFixedUpdatePaused(false);
        }
    }
    _pausedUntilMoved.clear();
}

void Rigidbody2D::SyncToBody() {
    const bool live = _simulated && TakesPartInPhysics(gameObject());
    if (live != _body->IsEnabled()) {
        _body->SetEnabled(live);
        PhysicsOf(*this).NoteEnabled(*this, live);
        if (live) {
            // Box2D does not look for contacts between two sleeping bodies.
            _body->SetAwake(true);
        }
    }
    const Vec2 position = gameObject().GetPosition().XY();
    if (position != _syncedPosition) {
        // A teleport leaves a sleeping or resting body as it was, and so blind to what it now lies on.
        LookAround();
        _body->SetTransform({position.x, position.y}, 0);
        _syncedPosition = _bodyPosition = position;
    }
}

void Rigidbody2D::WriteBack() {
    _steppedSinceMoved = true;
    // Awake, it may have been pushed; asleep or disabled, its velocity is zero or untouched by the step.
    if (!_pausedUntilMoved.empty() && _body->IsAwake()) {
        Wake();
    }
    const b2Vec2& moved = _body->GetPosition();
    if (moved.x == _bodyPosition.x && moved.y == _bodyPosition.y) {
        return;
    }
    _bodyPosition = {moved.x, moved.y};
    GameObject& object = gameObject();
    object.SetPosition({moved.x, moved.y, object.GetPosition().z});
    // Read back rather than copied: the local position may round, and a body must not be teleported
    // by its own write.
    _syncedPosition = object.GetPosition().XY();
}

} // namespace engine
