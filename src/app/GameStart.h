#pragma once

#include <filesystem>
#include <string>

namespace engine {
class AudioDevice;
class ResourceProvider;
class Scene;
class SettingsStore;
} // namespace engine

namespace app {

/// Lays out the table on the scene and starts play: loads the tables, then continues the run stored
/// under "localUser" — after storing the run from `loadRun` there, when one is given (the run it
/// replaces is copied to "localUser.backup" first), or the example table of the content folder when
/// nothing is stored yet. A stored run that cannot be used is kept aside and a new run starts. Returns
/// the reason the game cannot start, in the player's language, or an empty text. With `newRun` a new
/// run starts instead, with an empty table. Either way the HUD is shown and prepared for the run. Sound
/// goes to `audio` (a silent stand-in when null), switched by the stored settings "effect" and "music".
std::string StartGame(engine::Scene& scene, const engine::ResourceProvider& content, engine::SettingsStore& store,
                      const std::filesystem::path& loadRun, bool newRun = false, engine::AudioDevice* audio = nullptr);

} // namespace app
