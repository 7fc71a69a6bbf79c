#pragma once

#include "data/TableRows.h"
#include "platform/Math.h"

#include <memory>

/// A human that died, kept so that a reward can bring it back where it fell, at its full strength.
struct KillHumanInfo {
    engine::Vec3 _humanPosition{};
    std::shared_ptr<const ItemEntity> _humanItemEntity;
    /// The human's maximum attack and health at death.
    int attack = 0;
    int hp = 0;
    /// It found too little food at a year end; otherwise it fell in battle.
    bool starved = false;
};
