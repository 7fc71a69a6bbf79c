#pragma once

#include "platform/Object.h"

#include <cstddef>

namespace engine {

class GameObject;
struct Collision2D;

/// A behaviour attached to a scene object. The scene calls the hooks below; a component never keeps a
/// raw pointer to another object across frames, only a Ref.
class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }

    bool enabled = true;

    /// True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Called once, right after the component is added (managers register their instance here).
    virtual void Awake() {}
    /// Every frame while active and enabled, in the order components were added.
    virtual void Update() {}
    /// Every fixed physics step while active and enabled, before the step.
    virtual void FixedUpdate() {}
    /// After a physics step, for each contact that began in it (never inside the physics world).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    /// When the component or its object is finally destroyed at the end of a frame, or the scene ends.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    std::size_t _registryIndex = 0;
};

} // namespace engine
