#pragma once

#include "platform/IndexSet.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class b2World;
struct b2AABB;
struct b2DistanceProxy;

namespace engine {

class BoxCollider2D;
class Component;
class GameObject;
class PhysicsPart;
class Rigidbody2D;
class Scene;

/// Whether an object takes part in physics: active in the hierarchy and neither it nor anything above
/// it is being destroyed.
bool TakesPartInPhysics(const GameObject& object);

class PhysicsWorld;
/// The physics world of the scene the component lives in.
PhysicsWorld& PhysicsOf(const Component& component);

/// 2D physics over Box2D with zero gravity. Bodies and fixtures follow the scene: before every step
/// and every query they are brought in line with the transforms, layers and flags of their objects
/// (only those whose object changed since, in the order of the world's lists), and after a step the
/// bodies that moved write their positions back. Contacts are only recorded inside the step and
/// delivered afterwards, so a callback may create, move or destroy objects.
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float seconds);
    /// Calls OnCollisionEnter2D on both sides of every contact that began in the last step.
    void DeliverContacts();

    /// The collision matrix; every pair of layers collides until told otherwise.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (_collidesWith[a] & MaskOf(b)) != 0; }
    LayerMask CollidesWith(int layer) const { return _collidesWith[layer]; }

    // Queries test exact shapes; a shape that only touches a collider counts as overlapping it.
    // Lists come in collider creation order, so headless runs repeat exactly.

    /// The collider containing the point on one of the layers; of several, the one made last, as the
    /// card put on the table last is the one a player expects to hit.
    Ref<BoxCollider2D> OverlapPoint(Vec2 point, LayerMask layers = kAllLayers);
    std::vector<Ref<BoxCollider2D>> OverlapCircleAll(Vec2 center, float radius, LayerMask layers = kAllLayers);
    std::vector<Ref<BoxCollider2D>> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  LayerMask layers = kAllLayers);

    /// The Box2D world itself, read-only: benchmarks measure the game's frame against Box2D alone.
    const b2World& Native() const { return *_world; }

private:
    friend class BoxCollider2D;
    friend class GameObject;
    friend class Rigidbody2D;
    friend class Scene;
    class ContactRecorder;

    b2World& World() { return *_world; }
    template <class T>
    static void List(std::vector<T*>& list, IndexSet& dirty, T& item);
    /// Takes the item out of its list and its index out of `sets`, which follow the last item's move.
    template <class T>
    static void Unlist(std::vector<T*>& list, std::initializer_list<IndexSet*> sets, T& item);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(BoxCollider2D& collider);
    void Remove(BoxCollider2D& collider);
    /// The part is brought in line with its object at the next sync.
    void MarkDirty(PhysicsPart& part);
    /// After the body went into Box2D's world or out of it.
    void NoteEnabled(const Rigidbody2D& body, bool enabled);
    /// After the object moved, turned active or inactive, began to be destroyed or changed layer.
    void ObjectChanged(const GameObject& object);
    void Sync();
    /// Fills _hits with the colliders on the layers whose shapes meet the query shape, oldest first.
    void FindOverlaps(const b2DistanceProxy& shape, const b2AABB& box, LayerMask layers);
    std::vector<Ref<BoxCollider2D>> HitRefs() const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactRecorder> _recorder;
    std::array<std::uint16_t, Layer::Count> _collidesWith;
    // Components leave these lists in their OnDestroy, so the pointers never dangle.
    std::vector<Rigidbody2D*> _bodies;
    std::vector<BoxCollider2D*> _colliders;
    // Indices into the lists above of the parts the next sync visits.
    IndexSet _dirtyBodies;
    IndexSet _dirtyColliders;
    // The bodies in Box2D's world (the others cannot move in a step).
    IndexSet _enabledBodies;
    std::uint64_t _nextColliderSerial = 1;
    std::vector<std::pair<Ref<BoxCollider2D>, Ref<BoxCollider2D>>> _begunContacts;
    std::vector<BoxCollider2D*> _hits;
};

} // namespace engine
