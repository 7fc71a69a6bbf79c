/*
 * Answers point, circle and box queries with the colliders whose shapes meet the query shape. Each
 * query describes its shape in world coordinates and hands it to FindOverlaps, which syncs the
 * bodies, takes candidates from the broad phase and leaves the exact hits in _hits. The next query
 * overwrites that vector, so callers get references copied out of it.
 */
#include "platform/BoxCollider2D.h"
#include "platform/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

namespace engine {

namespace {

/// Keeps the fixtures on the layers whose exact shape meets the query shape. The broad phase only
/// offers candidates by their fattened boxes.
class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(const b2DistanceProxy& shape, LayerMask layers, std::vector<BoxCollider2D*>& hits)
        : _shape(shape), _layers(layers), _hits(hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true keeps the broad phase going; false would end the whole query at this
        // fixture.
        if ((fixture->GetFilterData().categoryBits & _layers) == 0 || !Meets(*fixture)) {
            return true;
        }
        _hits.push_back(&BoxCollider2D::OfFixture(*fixture));
        return true;
    }

private:
    bool Meets(const b2Fixture& fixture) const {
        // The cast holds only while each fixture's shape is a polygon.
        const auto& box = static_cast<const b2PolygonShape&>(*fixture.GetShape());
        b2DistanceInput input;
        input.proxyA = _shape;
        // Without the skin Box2D keeps around polygons for contacts (b2TestOverlap counts it), so that
        // cards lying side by side do not count as overlapping.
        input.proxyB.Set(box.m_vertices, box.m_count, 0);
        // The query shape is already in world coordinates; only the fixture's vertices are
        // relative to a body.
        input.transformA.SetIdentity();
        input.transformB = fixture.GetBody()->GetTransform();
        // Radii come off the distance: a circle of radius 2 centred 1.5 from a box gives 0, while
        // at 2.5 it gives 0.5 and misses.
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        return output.distance < 10 * b2_epsilon;
    }

    const b2DistanceProxy& _shape;
    LayerMask _layers;
    std::vector<BoxCollider2D*>& _hits;
};

b2AABB AroundCircle(b2Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = center - b2Vec2{radius, radius};
    box.upperBound = center + b2Vec2{radius, radius};
    return box;
}

} // namespace

void PhysicsWorld::FindOverlaps(const b2DistanceProxy& shape, const b2AABB& box, LayerMask layers) {
    Sync();
    _hits.clear();
    OverlapCollector collector(shape, layers, _hits);
    _world->QueryAABB(&collector, box);
    // The broad phase reports in the order of its tree, so the creation serial restores a
    // repeatable one.
    std::sort(_hits.begin(), _hits.end(),
              [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->_serial < b->_serial; });
}

std::vector<Ref<BoxCollider2D>> PhysicsWorld::HitRefs() const {
    return {_hits.begin(), _hits.end()};
}

Ref<BoxCollider2D> PhysicsWorld::OverlapPoint(Vec2 point, LayerMask layers) {
    const b2Vec2 at{point.x, point.y};
    b2DistanceProxy shape;
    // The proxy keeps a pointer to the vertices, so `at` must outlive the query.
    shape.Set(&at, 1, 0);
    FindOverlaps(shape, AroundCircle(at, 0), layers);
    return _hits.empty() ? Ref<BoxCollider2D>() : Ref<BoxCollider2D>(_hits.back());
}

std::vector<Ref<BoxCollider2D>> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask layers) {
    const b2Vec2 at{center.x, center.y};
    b2DistanceProxy shape;
    shape.Set(&at, 1, radius);
    FindOverlaps(shape, AroundCircle(at, radius), layers);
    return HitRefs();
}

std::vector<Ref<BoxCollider2D>> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                            LayerMask layers) {
    b2PolygonShape box;
    // SetAsBox takes half sizes and radians and bakes centre and angle into the vertices, so the
    // identity transform suffices below.
    box.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, angleDegrees * std::numbers::pi_v<float> / 180);
    b2DistanceProxy shape;
    shape.Set(box.m_vertices, box.m_count, 0);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    FindOverlaps(shape, bounds, layers);
    return HitRefs();
}

} // namespace engine
