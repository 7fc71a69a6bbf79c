#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <vector>

class BasicEntity;

/// Keeps the sell zone free: a card or stack that comes to rest on it (a human or a self-producing
/// card a sale left there, a card pushed onto it) is eased off to the nearest place beside it.
class TableTidy final : public engine::Component {
public:
    engine::Ref<engine::GameObject> sellZone;

    void Update() override;

    /// Where a column of this centre and size goes to lie clear of the zone (its own centre when it
    /// is clear already): the shortest way out that stays inside the table.
    static engine::Vec3 OffZone(engine::Vec3 centre, engine::Vec2 size, engine::Vec2 zoneCentre, engine::Vec2 zoneSize,
                                engine::Vec2 tableHalfSize);

private:
    struct Easing {
        engine::Ref<engine::GameObject> card;
        engine::Vec3 from;
        engine::Vec3 to;
        float elapsed = 0;
    };
    std::vector<Easing> _easing;
    float _sinceCheck = 0;

    void FindResting();
    void Ease(float delta);
};
