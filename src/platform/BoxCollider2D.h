#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PhysicsPart.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

struct BoxCollider2DDef {
    Vec2 size{1, 1};
    Vec2 offset{};
    /// Mass per unit of area given to the body the collider belongs to.
    float density = 1;
};

struct Bounds2D {
    Vec2 min;
    Vec2 max;
};

/// An axis-aligned box at its object's position plus an offset. It belongs to the Rigidbody2D on its
/// own object, or to a static body of its own when there is none. The object's scale does not size
/// it. Switching the component's `enabled` off takes it out of contacts and queries.
class BoxCollider2D final : public PhysicsPart {
public:
    static constexpr Kind kKind = Kind::Collider;
    explicit BoxCollider2D(BoxCollider2DDef def = {}) : PhysicsPart(kKind), _def(def) {}

    Vec2 GetSize() const { return _def.size; }
    void SetSize(Vec2 size);
    Vec2 GetOffset() const { return _def.offset; }
    void SetOffset(Vec2 offset);

    /// The box in world space at the object's current position.
    Bounds2D Bounds() const;
    /// Empty when the collider lies on a static body of its own.
    Ref<Rigidbody2D> AttachedRigidbody() const;

    /// The collider a fixture belongs to. A fixture lives no longer than its collider, so its user
    /// data can hold the collider's address on every target (a packed reference would not fit a
    /// 32-bit pointer-sized field).
    static BoxCollider2D& OfFixture(b2Fixture& fixture);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    bool IsLive() const;
    void Rebuild();
    void Build();
    /// Removes the fixture (and the static body); the next sync builds it again if it is still wanted.
    void Detach();
    void Sync();

    BoxCollider2DDef _def;
    Rigidbody2D* _rigidbody = nullptr;
    b2Body* _staticBody = nullptr;
    b2Fixture* _fixture = nullptr;
    // Whether the collider has been in the world before: one switched on again wakes its body.
    bool _wasLive = false;
    // The object's position the static body was last put at.
    Vec2 _syncedPosition{};
    std::uint64_t _serial = 0;
};

} // namespace engine
