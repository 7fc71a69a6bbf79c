#pragma once

namespace engine {

class Scene;

/// 2D physics over Box2D. Being written; this is the part the scene drives.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : _scene(scene) {}
    void Step(float seconds);
    void DeliverContacts();

private:
    Scene& _scene;
};

} // namespace engine
