#pragma once

#include "platform/ScopedConnection.h"

#include <vector>

namespace engine {
class AppEvents;
class AudioDevice;
class Scene;
class SceneRenderer;
} // namespace engine

namespace app {

/// What the game does as the phone moves it out of sight and back, and as the player leaves. Going
/// into the background or quitting, it saves the run and waits until the save is on disk (the system
/// may end a background process without a word). In the background it also silences the sound and
/// stops the game clock; coming back it resumes both, and the time away never reaches crafts or
/// tweens. Short of memory, it drops what can be made again: label textures, composed card faces and
/// decoded effects.
class AppLifecycle {
public:
    /// `audio` and `renderer` may be null (no sound output, nothing drawn).
    AppLifecycle(engine::Scene& scene, engine::AudioDevice* audio, engine::SceneRenderer* renderer)
        : _scene(scene), _audio(audio), _renderer(renderer) {}

    /// Hears `events` from now on, for as long as the lifecycle lives.
    void Connect(engine::AppEvents& events);

    void EnterBackground();
    void EnterForeground();
    void LowMemory();
    /// Saves the run, if one is being played, and waits until it is on disk.
    static void SaveRun();

private:
    engine::Scene& _scene;
    engine::AudioDevice* _audio;
    engine::SceneRenderer* _renderer;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace app
