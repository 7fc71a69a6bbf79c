#pragma once

#include "services/DeploymentSettings.h"

namespace engine {
class Scene;
} // namespace engine

class AdOverlayView;
class AndroidTest;
class StandInAdService;
class TapAdMana;

struct AdvertisingScene {
    StandInAdService* service = nullptr;
    TapAdMana* front = nullptr;
    AndroidTest* facade = nullptr;
    AdOverlayView* overlay = nullptr;
};

/// Puts advertising into the scene: the stand-in service with the deployment's stand-in settings, the
/// front with the deployment's ids, the facade the views call, and the stand-in's overlay.
AdvertisingScene BuildAdvertisingScene(engine::Scene& scene, DeploymentSettings deployment);
