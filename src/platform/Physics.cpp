#include "platform/Physics.h"

#include "platform/BoxCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/VectorErase.h"

#include <box2d/box2d.h>

#include <cassert>

namespace engine {

// One layer is one category bit of a Box2D filter.
static_assert(Layer::Count <= 16);

bool TakesPartInPhysics(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyingInHierarchy();
}

PhysicsWorld& PhysicsOf(const Component& component) {
    return component.gameObject().scene().GetPhysics();
}

/// Box2D's world is locked while it reports contacts, so this only writes them down.
class PhysicsWorld::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : _world(world) {}

    void BeginContact(b2Contact* contact) override {
        _world._begunContacts.emplace_back(&BoxCollider2D::OfFixture(*contact->GetFixtureA()),
                                           &BoxCollider2D::OfFixture(*contact->GetFixtureB()));
    }

private:
    PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(Scene&)
    : _world(std::make_unique<b2World>(b2Vec2{0, 0})), _recorder(std::make_unique<ContactRecorder>(*this)) {
    _world->SetContactListener(_recorder.get());
    // Cards move a fraction of their size per step and nothing thin stands on the table, so nothing can
    // tunnel; Box2D's time-of-impact pass would walk every body and contact each step for nothing.
    _world->SetContinuousPhysics(false);
    _collidesWith.fill(0xffffu);
}

PhysicsWorld::~PhysicsWorld() {
    assert(_bodies.empty() && _colliders.empty() && "physics components must be gone before the world");
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && a < Layer::Count && b >= 0 && b < Layer::Count);
    if (collide) {
        _collidesWith[a] |= static_cast<std::uint16_t>(1u << b);
        _collidesWith[b] |= static_cast<std::uint16_t>(1u << a);
    } else {
        _collidesWith[a] &= static_cast<std::uint16_t>(~(1u << b));
        _collidesWith[b] &= static_cast<std::uint16_t>(~(1u << a));
    }
    for (BoxCollider2D* collider : _colliders) {
        MarkDirty(*collider);
    }
}

template <class T>
void PhysicsWorld::List(std::vector<T*>& list, IndexSet& dirty, T& item) {
    item._worldIndex = list.size();
    list.push_back(&item);
    item.gameObject()._physicsParts.push_back(&item);
    dirty.Insert(item._worldIndex);
}

template <class T>
void PhysicsWorld::Unlist(std::vector<T*>& list, std::initializer_list<IndexSet*> sets, T& item) {
    EraseLast(item.gameObject()._physicsParts, &item);
    T* last = list.back();
    for (IndexSet* set : sets) {
        set->Erase(item._worldIndex);
        set->Move(last->_worldIndex, item._worldIndex);
    }
    last->_worldIndex = item._worldIndex;
    list[item._worldIndex] = last;
    list.pop_back();
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    List(_bodies, _dirtyBodies, body);
}
void PhysicsWorld::Remove(Rigidbody2D& body) {
    Unlist(_bodies, {&_dirtyBodies, &_enabledBodies}, body);
}

void PhysicsWorld::Add(BoxCollider2D& collider) {
    collider._serial = _nextColliderSerial++;
    List(_colliders, _dirtyColliders, collider);
}

void PhysicsWorld::Remove(BoxCollider2D& collider) {
    Unlist(_colliders, {&_dirtyColliders}, collider);
}

void PhysicsWorld::MarkDirty(PhysicsPart& part) {
    (part._kind == PhysicsPart::Kind::Body ? _dirtyBodies : _dirtyColliders).Insert(part._worldIndex);
}

void PhysicsWorld::NoteEnabled(const Rigidbody2D& body, bool enabled) {
    enabled ? _enabledBodies.Insert(body._worldIndex) : _enabledBodies.Erase(body._worldIndex);
}

void PhysicsWorld::ObjectChanged(const GameObject& object) {
    for (PhysicsPart* part : object._physicsParts) {
        MarkDirty(*part);
    }
}

void PhysicsWorld::Sync() {
    assert(!_world->IsLocked() && "bodies change only outside the step");
    // A part whose object has not changed since its last sync would find nothing to do. The others go
    // in list order, as Box2D's contacts, and so every later step, depend on the order of its calls.
    _dirtyBodies.Drain([this](std::size_t index) { _bodies[index]->SyncToBody(); });
    _dirtyColliders.Drain([this](std::size_t index) { _colliders[index]->Sync(); });
}

void PhysicsWorld::Step(float seconds) {
    Sync();
    _world->Step(seconds, kVelocityIterations, kPositionIterations);
    _enabledBodies.ForEachBelow(_bodies.size(), [this](std::size_t index) { _bodies[index]->WriteBack(); });
}

namespace {

Collision2D SeenFromOtherSide(BoxCollider2D& collider) {
    return {.collider = collider, .rigidbody = collider.AttachedRigidbody(), .gameObject = collider.gameObject()};
}

void NotifyComponents(GameObject& object, const Collision2D& collision) {
    // Components a callback adds wait for the next contact; none leave the list before the frame ends.
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (components[i]->IsActiveAndEnabled()) {
            components[i]->OnCollisionEnter2D(collision);
        }
    }
}

} // namespace

void PhysicsWorld::DeliverContacts() {
    for (const auto& [refA, refB] : _begunContacts) {
        BoxCollider2D* a = refA.Get();
        BoxCollider2D* b = refB.Get();
        // A pair goes to both sides even when the first side's callback destroys the second, but an
        // object already destroyed by an earlier pair of this step takes no further part.
        if (a == nullptr || b == nullptr || !TakesPartInPhysics(a->gameObject()) ||
            !TakesPartInPhysics(b->gameObject())) {
            continue;
        }
        const Collision2D toA = SeenFromOtherSide(*b);
        const Collision2D toB = SeenFromOtherSide(*a);
        NotifyComponents(a->gameObject(), toA);
        NotifyComponents(b->gameObject(), toB);
    }
    _begunContacts.clear();
}

} // namespace engine
