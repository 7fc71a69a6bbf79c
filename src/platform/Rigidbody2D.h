#pragma once

#include "platform/Math.h"
#include "platform/PhysicsPart.h"

#include <vector>

class b2Body;

namespace engine {

enum class ForceMode { Force, Impulse };

/// A dynamic body that moves its object. Bodies never turn, since transforms carry no rotation; the
/// box colliders on the same object are its fixtures and give it its mass.
class Rigidbody2D final : public PhysicsPart {
public:
    static constexpr Kind kKind = Kind::Body;
    Rigidbody2D() : PhysicsPart(kKind) {}

    /// A body that is not simulated takes no part in physics: no contacts, not found by queries, deaf
    /// to forces. Simulating it again starts it at rest, so a card put down does not fly off with the
    /// speed it had when it was picked up.
    void SetSimulated(bool simulated);

    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second. Kept for game code only: the body never turns.
    float GetAngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(float degreesPerSecond);
    /// A force acts over the next step; an impulse changes the velocity at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    float GetMass() const;
    /// Where the body was at the last step or query, which is where its object was then.
    Vec2 GetPosition() const;
    /// Pauses `component`'s FixedUpdate (Component::SetFixedUpdatePaused) while the body lies still, for
    /// one that works only on a moving body: it resumes as soon as the body may move again, that is when
    /// it is given a velocity, a force or an impulse, when a step leaves it awake, or when it is destroyed.
    void PauseUntilMoved(Component& component);
    /// Stops the body and holds it where it lies: other bodies bump into it as into a wall, but neither
    /// they nor Box2D's overlap solving move it. It moves again exactly when PauseUntilMoved's components
    /// resume. A body that has not been through a step since it was made or moved is only stopped, so
    /// that the step first finds what it lies on; the result says whether it rests.
    bool Rest();
    bool IsResting() const { return _resting; }
    /// Puts the object at `position` and the body at rest there at once, touching what it may: a
    /// place the game chose for it, which no bounce is to undo.
    void RestAt(Vec3 position);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class BoxCollider2D;
    friend class PhysicsWorld;
    void SyncToBody();
    void WriteBack();
    /// The body may move again: paused components resume and a resting body turns dynamic.
    void Wake();
    /// Wakes the body for a step that finds what it lies on: after a teleport or a new shape.
    void LookAround();
    void ResumePaused();

    b2Body* _body = nullptr;
    // The object's position as last seen or written; a transform that differs has been moved.
    Vec2 _syncedPosition{};
    // The body's position as last seen; a body that differs has moved in the step.
    Vec2 _bodyPosition{};
    float _angularVelocity = 0;
    std::vector<Ref<Component>> _pausedUntilMoved;
    bool _simulated = true;
    bool _resting = false;
    bool _steppedSinceMoved = false;
};

} // namespace engine
