#pragma once

#include "platform/BoxCollider2D.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <vector>

/// The box query that finds what a dropped card landed on.
class SearchManager {
public:
    /// Every collider overlapping the box (centre, size, turned by `angle` degrees), the one sharing the
    /// most area with the box first.
    static std::vector<engine::Ref<engine::BoxCollider2D>> RectangleSearch(engine::Vec3 circlePoint, engine::Vec2 size,
                                                                           float angle);
    /// The area shared by the collider's bounds and the axis-aligned box; the turn is not counted.
    static float CalculateOverlapArea(const engine::BoxCollider2D& collider, engine::Vec3 circlePoint,
                                      engine::Vec2 size);
    static int CompareByAge(const engine::BoxCollider2D& x, const engine::BoxCollider2D& y, engine::Vec3 circlePoint,
                            engine::Vec2 size);
};
