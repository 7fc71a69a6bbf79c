#include "platform/GameObject.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/VectorErase.h"

#include <algorithm>
#include <cassert>
#include <cstring>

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
    // Stored before any hook runs, so a hook that switches its own component off or on again
    // re-enters here and is compared with the new state.
    _activeAndEnabled = active;
    Scene& scene = _gameObject->scene();
    scene.ActivityChanged(*this);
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

void Component::SetUpdatePaused(bool paused) {
    assert(_hooks.update && "only a component with an Update is in the frames' walk");
    _gameObject->scene()._updates.SetPaused(*this, paused);
}

void Component::SetFixedUpdatePaused(bool paused) {
    assert(_hooks.fixedUpdate && "only a component with a FixedUpdate is in the fixed steps");
    _gameObject->scene()._fixedUpdates.SetPaused(*this, paused);
}

bool Component::IsActiveOwner() const {
    return _enabled && !_ending && _gameObject->ActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    const bool before = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent only the object's own flag changes: nothing flips in the hierarchy,
    // so no component is told.
    if (ActiveInHierarchy() != before) {
        _scene->PropagateActivity(*this);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, so the parent must be refreshed first; the walk from the top
    // down sees to that.
    const bool active = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) {
        return; // then nothing below changes either
    }
    _activeInHierarchy = active;
    PhysicsChanged();
    for (GameObject* child : _children) {
        child->RefreshActiveInHierarchy();
    }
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
    // A new parent from the object's own subtree is refused, since the loop it would close would
    // leave the walks up and down the hierarchy without an end.
    if (parent == _parent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read while the old parent is still linked; after the switch the same calls would answer for
    // the new chain.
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
    // Needed even though SetPosition can mark too: that call does nothing when the local position
    // comes out unchanged. The mark also covers the local scale assigned below.
    MarkWorldStale();
    if (keep == KeepWorldPosition::Yes) {
        const Vec3 parentScale = _parent != nullptr ? _parent->GetLossyScale() : Vec3{1, 1, 1};
        // Divides axis by axis: a world scale of 2 under a parent scaled by 4 becomes a local 0.5.
        _localScale = worldScale / parentScale;
        SetPosition(world);
    }
    RefreshActiveInHierarchy();
    RefreshDestroyingInHierarchy();
    // Both flags are settled for the whole subtree by now, so whatever reacts to the change reads
    // the new state throughout.
    if (ActiveInHierarchy() != activeBefore) {
        _scene->PropagateActivity(*this);
    }
}

void GameObject::RefreshDestroyingInHierarchy() {
    const bool destroying = IsDestroying() || (_parent != nullptr && _parent->_destroyingInHierarchy);
    if (destroying == _destroyingInHierarchy) {
        return;
    }
    _destroyingInHierarchy = destroying;
    PhysicsChanged();
    for (GameObject* child : _children) {
        child->RefreshDestroyingInHierarchy();
    }
}

void GameObject::MarkWorldStale() {
    if (_worldStale) {
        return;
    }
    _worldStale = true;
    PhysicsChanged();
    for (GameObject* child : _children) {
        child->MarkWorldStale();
    }
}

void GameObject::PhysicsChanged() {
    if (!_physicsParts.empty()) {
        _scene->GetPhysics().ObjectChanged(*this);
    }
}

void GameObject::UpdateWorld() const {
    if (!_worldStale) {
        return;
    }
    // The scale multiplies up the chain from this object, in the order it always has, so that cached
    // and fresh values agree to the last bit (saved positions depend on them).
    _lossyScale = _localScale;
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        _lossyScale = _lossyScale * object->_localScale;
    }
    _worldPosition =
        _parent == nullptr ? _localPosition : _parent->GetPosition() + _localPosition * _parent->GetLossyScale();
    _worldStale = false;
}

Vec3 GameObject::GetLossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

Vec3 GameObject::GetPosition() const {
    UpdateWorld();
    return _worldPosition;
}

void GameObject::SetPosition(Vec3 world) {
    // The inverse of the sum in UpdateWorld: world 16 under a parent at 10 with scale 2 gives
    // local 3.
    const Vec3 local = _parent == nullptr ? world : (world - _parent->GetPosition()) / _parent->GetLossyScale();
    // Put where it is, nothing below it moves (a view placed anew each frame). Compared bit for bit, so
    // that even a zero's sign, which saved positions show, is kept.
    if (std::memcmp(&local, &_localPosition, sizeof local) != 0) {
        _localPosition = local;
        MarkWorldStale();
    }
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Hooks hooks) {
    Component& attached = _scene->Adopt(std::move(component));
    // The owner must be set before Awake and SyncActive, as SyncActive reads it. Awake runs even
    // on an inactive object, and always ahead of the first OnEnable.
    attached._gameObject = this;
    _components.push_back(&attached);
    attached._hooks = hooks;
    _scene->RegisterComponent(attached);
    attached.Awake();
    attached.SyncActive();
    return attached;
}

} // namespace engine
