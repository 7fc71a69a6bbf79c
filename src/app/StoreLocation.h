#pragma once

#include <filesystem>

namespace app {

/// The settings database: `explicitStore` when given, else "settings.db" in the user's data folder
/// (on Linux $XDG_DATA_HOME/xianxia/xianxia, or ~/.local/share/xianxia/xianxia when the variable is
/// unset or empty).
std::filesystem::path StorePath(const std::filesystem::path& explicitStore);

/// The log file beside the store, which the game keeps for players' bug reports.
std::filesystem::path LogFilePath(const std::filesystem::path& store);

} // namespace app
