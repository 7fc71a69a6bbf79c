#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string>

namespace engine {
class AudioDevice;
class ResourceProvider;
class Scene;
class SettingsStore;
} // namespace engine

namespace app {

/// How the game opens: at the start screen as a player's does, or straight into a run.
enum class RunStart {
    /// The start screen, with the continue button when a run is stored.
    StartScreen,
    /// The run stored under "localUser" continues (a new one when none can be used).
    Stored,
    /// A new run with an empty table; the stored one is replaced at its first save.
    New,
};

/// Lays out the table and the views on the scene and opens the game as `start` says: loads the tables,
/// stores the start screen's settings that were never stored, then reads the run stored under
/// "localUser" — after storing the run from `loadRun` there, when one is given (the run it replaces is
/// copied to "localUser.backup" first), or, to continue, the example table of the content folder when
/// nothing is stored yet. A stored run that cannot be used is kept aside. Fails with the reason the
/// game cannot start, in the player's language. Sound goes to `audio` (a silent stand-in when null),
/// switched by the stored settings "effect" and "music".
engine::Result<void> StartGame(engine::Scene& scene, const engine::ResourceProvider& content,
                               engine::SettingsStore& store, const std::filesystem::path& loadRun,
                               RunStart start = RunStart::Stored, engine::AudioDevice* audio = nullptr);

} // namespace app
