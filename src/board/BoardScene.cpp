#include "board/BoardScene.h"

#include "board/BasicEntityRateManager.h"
#include "board/EntityManager.h"
#include "board/OutputManager.h"
#include "data/DataManager.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "services/audio/AudioManager.h"
#include "services/events/EventManager.h"

BoardManagers BuildBoardManagers(engine::Scene& scene, engine::AudioDevice* audio) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    // The services first: every manager after them may play sounds or raise events as it starts.
    managers.AddComponent<EventManager>();
    auto& sound = managers.AddComponent<AudioManager>();
    if (audio != nullptr) {
        sound.Init(*audio);
    }
    auto& data = managers.AddComponent<DataManager>();
    auto& entities = managers.AddComponent<EntityManager>();
    managers.AddComponent<BasicEntityRateManager>();
    managers.AddComponent<OutputManager>();
    return {data, entities};
}

void SetUpCollisionLayers(engine::PhysicsWorld& physics) {
    for (int layer = 0; layer < engine::Layer::Count; ++layer) {
        physics.SetLayersCollide(engine::Layer::Child, layer, false);
        physics.SetLayersCollide(engine::Layer::SellZone, layer, false);
        physics.SetLayersCollide(engine::Layer::Attack, layer, layer == engine::Layer::Default);
    }
}
