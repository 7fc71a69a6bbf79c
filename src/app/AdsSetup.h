#pragma once

#include "services/DeploymentSettings.h"

#include <filesystem>

namespace engine {
class ResourceProvider;
class Scene;
} // namespace engine

namespace app {

/// Reads the deployment settings: `deployFile`, else "deploy.json" of the content, else the stand-in's
/// test values. A broken settings file is reported in the log (field by field, never a value) and the
/// test values are used instead.
DeploymentSettings ReadDeployment(const engine::ResourceProvider& content, const std::filesystem::path& deployFile);

/// Puts the advertising service, its front, the facade and the stand-in's overlay into the scene.
void SetUpAdvertising(engine::Scene& scene, DeploymentSettings deployment);

} // namespace app
