#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PhysicsPart.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

enum class KeepWorldPosition { No, Yes };

/// A scene object: name, tag, physics layer, active flag, a transform (parent, children, local
/// position and scale) and the components attached to it. The scene owns it; others hold Ref<GameObject>.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name) : name(std::move(name)), _scene(&scene) {}

    /// A physics layer (Layers.h) that reads and assigns like an int; assigning one refilters the
    /// object's colliders at the next physics step or query.
    class LayerIndex {
    public:
        explicit LayerIndex(GameObject& owner) : _owner(owner) {}
        LayerIndex& operator=(int layer) {
            if (layer != _layer) {
                _layer = layer;
                _owner.PhysicsChanged();
            }
            return *this;
        }
        LayerIndex& operator=(const LayerIndex& other) { return *this = static_cast<int>(other); }
        operator int() const { return _layer; }

    private:
        GameObject& _owner;
        int _layer = 0;
    };

    std::string name;
    std::string tag = "Untagged";
    LayerIndex layer{*this};

    Scene& scene() const { return *_scene; }
    /// Grows with every object the scene makes; ties in drawing order go to the newer object.
    std::uint64_t CreationOrder() const { return _creationOrder; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// This object or one above it is being destroyed (so it goes at the end of the frame).
    bool IsDestroyingInHierarchy() const { return _destroyingInHierarchy; }
    bool IsActiveOwner() const override { return ActiveInHierarchy(); }
    /// OnEnable/OnDisable of the components below run inside this call when their state changes.
    void SetActive(bool active);

    // Transform. Positions have no rotation: a world position is the parent's world position plus the
    // local position scaled by the parent's world scale. World values are cached and worked out again
    // only after a change to the object or anything above it.
    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    void SetParent(GameObject* parent, KeepWorldPosition keep = KeepWorldPosition::Yes);
    bool IsChildOf(const GameObject& ancestor) const;

    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 local) {
        _localPosition = local;
        MarkWorldStale();
    }
    Vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        MarkWorldStale();
    }
    Vec3 GetLossyScale() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    /// The first component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const;
    /// The first T on this object or any descendant, depth first; inactive objects included.
    template <class T>
    T* GetComponentInChildren() const;

    const std::vector<Component*>& Components() const { return _components; }

private:
    friend class PhysicsWorld;
    friend class Scene;
    Component& AttachComponent(std::unique_ptr<Component> component, Component::Hooks hooks);
    void RefreshActiveInHierarchy();
    void RefreshDestroyingInHierarchy();
    /// A stale object's descendants are all stale too, so marking stops at the first stale one.
    void MarkWorldStale();
    void UpdateWorld() const;
    /// Tells the physics world that the object's bodies and colliders need bringing in line.
    void PhysicsChanged();

    Scene* _scene;
    std::uint64_t _creationOrder = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyingInHierarchy = false;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    Vec3 _localPosition{};
    Vec3 _localScale{1, 1, 1};
    mutable Vec3 _worldPosition{};
    mutable Vec3 _lossyScale{1, 1, 1};
    mutable bool _worldStale = false;
    std::vector<Component*> _components;
    std::vector<PhysicsPart*> _physicsParts;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), Component::HooksOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_base_of_v<PhysicsPart, T> && !std::is_same_v<PhysicsPart, T>) {
        // Bodies and colliders are also listed apart, in the same order: a walk of one or two.
        for (PhysicsPart* part : _physicsParts) {
            if (part->_kind == T::kKind && !part->IsDestroying()) {
                return static_cast<T*>(part);
            }
        }
        return nullptr;
    } else {
        for (Component* component : _components) {
            T* typed = nullptr;
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from T, so its exact type says it all: much cheaper than a cast, and
                // asked for every widget of every card in every frame.
                typed = typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
            } else {
                typed = dynamic_cast<T*>(component);
            }
            if (typed != nullptr && !component->IsDestroying()) {
                return typed;
            }
        }
        return nullptr;
    }
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (GameObject* child : _children) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
