#pragma once

namespace engine {

class Scene;

/// Tweens and sequences. Being written; this is the part the scene drives.
class Tweens {
public:
    explicit Tweens(Scene& scene) : _scene(scene) {}
    void Tick();

private:
    Scene& _scene;
};

} // namespace engine
