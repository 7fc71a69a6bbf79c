#pragma once

#include <functional>
#include <utility>

namespace engine {

class GameObject;
class Scene;

/// A template of a scene object hierarchy. Cloning it builds a fresh copy under a parent; building by
/// code rather than copying keeps every reference between the parts of one clone pointing inside it.
class Prefab {
public:
    using Builder = std::function<GameObject&(Scene&, GameObject* parent)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }

    /// Builds a clone under `parent` (or at the root), active.
    GameObject& Instantiate(Scene& scene, GameObject* parent) const { return _builder(scene, parent); }

private:
    Builder _builder;
};

} // namespace engine
