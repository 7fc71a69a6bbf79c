#include "board/SearchManager.h"

#include "platform/Physics.h"
#include "platform/Scene.h"

#include <algorithm>

std::vector<engine::Ref<engine::BoxCollider2D>> SearchManager::RectangleSearch(engine::Vec3 circlePoint,
                                                                               engine::Vec2 size, float angle) {
    auto found = engine::Scene::Current()->GetPhysics().OverlapBoxAll(circlePoint.XY(), size, angle);
    std::sort(found.begin(), found.end(),
              [&](const auto& x, const auto& y) { return CompareByAge(*x, *y, circlePoint, size) < 0; });
    return found;
}

float SearchManager::CalculateOverlapArea(const engine::BoxCollider2D& collider, engine::Vec3 circlePoint,
                                          engine::Vec2 size) {
    const engine::Bounds2D bounds = collider.Bounds();
    const float left = std::max(circlePoint.x - size.x / 2, bounds.min.x);
    const float right = std::min(circlePoint.x + size.x / 2, bounds.max.x);
    // A box centred at x 0 with width 2 ends at 1; a collider spanning 0.5 to 3 shares 0.5 of
    // width. Touching edges count as 0.
    if (left >= right) {
        return 0;
    }
    const float bottom = std::max(circlePoint.y - size.y / 2, bounds.min.y);
    const float top = std::min(circlePoint.y + size.y / 2, bounds.max.y);
    if (bottom >= top) {
        return 0;
    }
    return (right - left) * (top - bottom);
}

int SearchManager::CompareByAge(const engine::BoxCollider2D& x, const engine::BoxCollider2D& y,
                                engine::Vec3 circlePoint, engine::Vec2 size) {
    const float areaX = CalculateOverlapArea(x, circlePoint, size);
    const float areaY = CalculateOverlapArea(y, circlePoint, size);
    if (areaX > areaY) {
        return -1;
    }
    return areaX < areaY ? 1 : 0;
}
