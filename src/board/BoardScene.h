#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

namespace engine {
class AudioDevice;
class PhysicsWorld;
} // namespace engine

class DataManager;
class EntityManager;

/// The managers the rules run on, made first on one object of their own.
struct BoardManagers {
    engine::Ref<DataManager> data;
    engine::Ref<EntityManager> entities;
};

/// The managers, services included; without an `audio` output (tests, no sound card) sound goes to a
/// silent stand-in. The table's controller is handed to `entities` before the first card is made.
BoardManagers BuildBoardManagers(engine::Scene& scene, engine::AudioDevice* audio = nullptr);

/// Cards hanging inside a stack sit exactly on their anchors; only the stack's top card, whose collider
/// covers the column, meets other cards. Fighters meet only the table's edges: nothing pushes them
/// apart while they lunge at each other, and no other card bumps into a fight.
void SetUpCollisionLayers(engine::PhysicsWorld& physics);
