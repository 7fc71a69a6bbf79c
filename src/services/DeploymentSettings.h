#pragma once

#include "platform/Result.h"
#include "services/SecretText.h"
#include "services/account/StandInAccountSettings.h"
#include "services/ads/StandInAdSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Which advertising service serves the ads: the platform's SDK (through the Android bridge) or the
/// game's own stand-in.
enum class AdServiceChoice { StandIn, Platform };

/// What this deployment of the game is registered as with the advertising service.
struct AdDeployment {
    std::int64_t mediaId = 0;
    std::string mediaName;
    SecretText mediaKey;
    /// The store the game is distributed through.
    std::string channel;

    bool operator==(const AdDeployment&) const = default;
};

/// The ids and secrets of one deployment, read from its settings file (docs/deployment.md). They are
/// handed to the outside services and never written to the log, the state dump or the saved run.
struct DeploymentSettings {
    /// The file the values came from, or a note that they are the stand-in's test values.
    std::string source;
    AdServiceChoice adService = AdServiceChoice::StandIn;
    AdDeployment advertising;
    SecretText accountClientId;
    SecretText accountClientToken;
    /// The distribution channel; 2 is the one whose players log in with the platform's account.
    int accountChannel = 2;
    StandInAdSettings standIn;
    StandInAccountSettings accountStandIn;

    bool operator==(const DeploymentSettings&) const = default;
};

struct DeploymentRead {
    DeploymentSettings settings;
    /// Each bad field, with the file and the field ("FILE: FIELD: reason"); when there is any, `settings`
    /// holds the test values.
    std::vector<engine::Failure> problems;
};

/// What a problem says of a key that is no setting, after the section holding it.
inline constexpr std::string_view kUnknownKeyReason =
    "holds a key that is not a setting (misspelt? its name is not shown, as it may be a secret)";

/// The longest deployment file read; a few ids and names take a few hundred bytes.
inline constexpr std::size_t kMaxDeploymentBytes = std::size_t{1} << 20;

/// The values used when no deployment file is present: the stand-in service with test ids.
DeploymentSettings StandInDeployment();

/// Reads a deployment settings file's text. Absent fields keep the test values.
DeploymentRead ParseDeploymentSettings(std::string_view text, std::string_view fileName);
