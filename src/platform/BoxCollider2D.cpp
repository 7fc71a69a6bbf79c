#include "platform/BoxCollider2D.h"

#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cassert>
#include <cstdint>

namespace engine {

void BoxCollider2D::Awake() {
    PhysicsOf(*this).Add(*this);
    Rebuild();
}

void BoxCollider2D::OnEnable() {
    PhysicsOf(*this).MarkDirty(*this);
}

void BoxCollider2D::OnDisable() {
    PhysicsOf(*this).MarkDirty(*this);
}

void BoxCollider2D::OnDestroy() {
    // The fixture goes first, because its user data holds this collider's address.
    Detach();
    PhysicsOf(*this).Remove(*this);
}

void BoxCollider2D::SetSize(Vec2 size) {
    _def.size = size;
    Rebuild();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    _def.offset = offset;
    Rebuild();
}

// Worked out from the object, not from Box2D: position (3, 2), offset (0, 1) and size (2, 2) give
// (2, 2) to (4, 4).
Bounds2D BoxCollider2D::Bounds() const {
    const Vec2 center = gameObject().GetPosition().XY() + _def.offset;
    const Vec2 half = _def.size * 0.5f;
    return {center - half, center + half};
}

Ref<Rigidbody2D> BoxCollider2D::AttachedRigidbody() const {
    return _rigidbody;
}

bool BoxCollider2D::IsLive() const {
    return Enabled() && !IsDestroying() && TakesPartInPhysics(gameObject());
}

void BoxCollider2D::Rebuild() {
    Detach();
    if (IsLive()) {
        Build();
    }
}

namespace {

b2Filter FilterFor(const PhysicsWorld& world, int layer) {
    assert(layer >= 0 && layer < Layer::Count);
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(MaskOf(layer));
    filter.maskBits = static_cast<std::uint16_t>(world.CollidesWith(layer));
    return filter;
}

} // namespace

void BoxCollider2D::Build() {
    assert(_def.size.x > 0 && _def.size.y > 0 && "Box2D needs an area to give mass");
    PhysicsWorld& world = PhysicsOf(*this);
    _rigidbody = gameObject().GetComponent<Rigidbody2D>();
    b2Body* body = _rigidbody != nullptr ? _rigidbody->_body : nullptr;
    if (body == nullptr) {
        _syncedPosition = gameObject().GetPosition().XY();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {_syncedPosition.x, _syncedPosition.y};
        body = _staticBody = world.World().CreateBody(&def);
    }
    b2PolygonShape box;
    box.SetAsBox(_def.size.x / 2, _def.size.y / 2, {_def.offset.x, _def.offset.y}, 0);
    b2FixtureDef def;
    def.shape = &box;
    def.density = _def.density;
    def.filter = FilterFor(world, gameObject().layer);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _fixture = body->CreateFixture(&def);
    _wasLive = true;
}

BoxCollider2D& BoxCollider2D::OfFixture(b2Fixture& fixture) {
    return *reinterpret_cast<BoxCollider2D*>(fixture.GetUserData().pointer);
}

void BoxCollider2D::Detach() {
    // Tested first, as a collider on a static body has a fixture too; DestroyBody frees that
    // fixture with the body.
    if (_staticBody != nullptr) {
        PhysicsOf(*this).World().DestroyBody(_staticBody);
    } else if (_fixture != nullptr) {
        // Needs the rigidbody's b2Body to be still there, so detach before that body is destroyed.
        _rigidbody->_body->DestroyFixture(_fixture);
    }
    _staticBody = nullptr;
    _fixture = nullptr;
    _rigidbody = nullptr;
}

void BoxCollider2D::Sync() {
    if (!IsLive()) {
        Detach();
        return;
    }
    if (_fixture == nullptr) {
        const bool again = _wasLive;
        Build();
        // A body at rest would not see what a collider switched on again lies on. One resized at
        // rest (a stack that grew) stays where it is.
        if (_rigidbody != nullptr && again) {
            _rigidbody->LookAround();
        }
        return;
    }
    const b2Filter filter = FilterFor(PhysicsOf(*this), gameObject().layer);
    const b2Filter& current = _fixture->GetFilterData();
    if (filter.categoryBits != current.categoryBits || filter.maskBits != current.maskBits) {
        _fixture->SetFilterData(filter);
    }
    if (_staticBody != nullptr) {
        const Vec2 position = gameObject().GetPosition().XY();
        if (position != _syncedPosition) {
            _staticBody->SetTransform({position.x, position.y}, 0);
            _syncedPosition = position;
        }
    }
}

} // namespace engine
