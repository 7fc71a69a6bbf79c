#include "platform/GameObject.h"

#include "platform/Scene.h"
#include "platform/VectorErase.h"

#include <algorithm>

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled != enabled) {
        _enabled = enabled;
        SyncActive();
    }
}

void Component::SyncActive() {
    const bool active = _enabled && !_ending && _gameObject->ActiveInHierarchy();
    if (active == _activeAndEnabled) {
        return;
    }
    _activeAndEnabled = active;
    Scene& scene = _gameObject->scene();
    if (active) {
        if (!_started) {
            scene.QueueStart(*this);
        }
        OnEnable();
    } else {
        // Stopped before the hook, which sees its own routines already ended.
        scene.StopOwnedWork(*this);
        OnDisable();
    }
}

bool Component::IsActiveOwner() const { return _enabled && !_ending && _gameObject->ActiveInHierarchy(); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    const bool before = ActiveInHierarchy();
    _activeSelf = active;
    if (ActiveInHierarchy() != before) {
        _scene->PropagateActivity(*this);
    }
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, KeepWorldPosition keep) {
    if (parent == _parent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    const Vec3 world = GetPosition();
    const Vec3 worldScale = GetLossyScale();
    const bool activeBefore = ActiveInHierarchy();
    if (_parent != nullptr) {
        EraseLast(_parent->_children, this);
    }
    _parent = parent;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    if (keep == KeepWorldPosition::Yes) {
        const Vec3 parentScale = _parent != nullptr ? _parent->GetLossyScale() : Vec3{1, 1, 1};
        _localScale = worldScale / parentScale;
        SetPosition(world);
    }
    if (ActiveInHierarchy() != activeBefore) {
        _scene->PropagateActivity(*this);
    }
}

Vec3 GameObject::GetLossyScale() const {
    Vec3 scale = _localScale;
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        scale = scale * object->_localScale;
    }
    return scale;
}

Vec3 GameObject::GetPosition() const {
    if (_parent == nullptr) {
        return _localPosition;
    }
    return _parent->GetPosition() + _localPosition * _parent->GetLossyScale();
}

void GameObject::SetPosition(Vec3 world) {
    if (_parent == nullptr) {
        _localPosition = world;
        return;
    }
    _localPosition = (world - _parent->GetPosition()) / _parent->GetLossyScale();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* child : _children) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Hooks hooks) {
    Component& attached = _scene->Adopt(std::move(component));
    attached._gameObject = this;
    _components.push_back(&attached);
    attached._hooks = hooks;
    _scene->RegisterComponent(attached);
    attached.Awake();
    attached.SyncActive();
    return attached;
}

} // namespace engine
