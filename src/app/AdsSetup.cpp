#include "app/AdsSetup.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "services/DeploymentSettings.h"
#include "ui/AdvertisingScene.h"

namespace app {

namespace {

constexpr std::string_view kContentDeployFile = "deploy.json";

} // namespace

DeploymentSettings ReadDeployment(const engine::ResourceProvider& content, const std::filesystem::path& deployFile) {
    std::optional<std::string> text;
    std::string name;
    if (!deployFile.empty()) {
        name = deployFile.string();
        engine::Result<std::string> file = engine::ReadWholeFile(deployFile, kMaxDeploymentBytes);
        if (!file) {
            engine::Log::Write(file.Error().Message() +
                               "; the deployment settings are not used, the ad stand-in uses its test values");
            return StandInDeployment();
        }
        text = std::move(*file);
    } else {
        name = std::string(kContentDeployFile);
        text = content.Read(kContentDeployFile);
    }
    if (!text) {
        return StandInDeployment();
    }
    DeploymentRead read = ParseDeploymentSettings(*text, name);
    for (const engine::Failure& problem : read.problems) {
        engine::Log::Write(problem.Message());
    }
    if (!read.problems.empty()) {
        engine::Log::Write(name + ": the deployment settings are not used; the ad stand-in uses its test values");
    }
    return std::move(read.settings);
}

void SetUpAdvertising(engine::Scene& scene, DeploymentSettings deployment) {
    if (deployment.adService == AdServiceChoice::Platform) {
        // The platform's SDK is reached through the Android bridge, which this build does not have.
        engine::Log::Write("this build has no platform advertising service; the ad stand-in serves the ads");
    }
    // Both service choices end here; choosing the platform only adds the log line.
    BuildAdvertisingScene(scene, std::move(deployment));
}

} // namespace app
