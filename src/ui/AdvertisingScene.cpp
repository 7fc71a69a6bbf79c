#include "ui/AdvertisingScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/ads/AndroidTest.h"
#include "services/ads/StandInAdService.h"
#include "services/ads/TapAdMana.h"
#include "ui/AdOverlayView.h"

AdvertisingScene BuildAdvertisingScene(engine::Scene& scene, DeploymentSettings deployment) {
    engine::GameObject& object = scene.CreateObject("Advertising");
    auto& service = object.AddComponent<StandInAdService>(deployment.standIn);
    auto& front = object.AddComponent<TapAdMana>(service, std::move(deployment));
    auto& facade = object.AddComponent<AndroidTest>();
    return {&service, &front, &facade, &BuildAdOverlay(scene, service)};
}
