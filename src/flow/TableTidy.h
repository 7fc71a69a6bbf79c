#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <vector>

class TableRoom;

/// Keeps the sell zone and the table under the HUD free: a card, stack or pack that comes to rest there (a
/// human or a self-producing card a sale left on the zone, a card or pack pushed under a panel, a stack of
/// an older saved run) is eased out to the nearest place clear of them.
class TableTidy final : public engine::Component {
public:
    engine::Ref<TableRoom> room;

    void Update() override;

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
