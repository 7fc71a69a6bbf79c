#pragma once

namespace engine {

class Scene;

/// Step routines (C++20 coroutines) and timed calls. Being written; this is the part the scene drives.
class Routines {
public:
    explicit Routines(Scene& scene) : _scene(scene) {}
    /// Resumes every routine and timed call that is due this frame.
    void Tick();

private:
    Scene& _scene;
};

} // namespace engine
