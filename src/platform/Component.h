#pragma once

#include "platform/Object.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace engine {

class GameObject;
struct Collision2D;

/// A behaviour attached to a scene object. The scene calls the hooks below (the frame order in Scene.h
/// says when); a component never keeps a raw pointer to another object across frames, only a Ref.
///
/// Lifecycle, in order:
///   Awake      once, inside AddComponent (managers register their instance here); the caller has not
///              set any field yet;
///   OnEnable   whenever the component becomes enabled while its object is active in the hierarchy:
///              right after Awake when added to an active object, then on SetActive(true) of the object
///              or of a parent, on SetEnabled(true), and on moving under an active parent;
///   Start      once, at the next frame's start stage after the first OnEnable, before the first Update:
///              the first hook that sees the fields the caller set;
///   Update / FixedUpdate / OnCollisionEnter2D   while active and enabled, once started;
///   OnDisable  whenever that ends: SetActive(false) of the object or of a parent, SetEnabled(false),
///              moving under an inactive parent, and destruction of an enabled component;
///   OnDestroy  once, when the component or its object is finally destroyed at the end of a frame, or
///              the scene ends.
/// Routines, timed calls and tweens owned by a component stop at its OnDisable (see Routines.h).
class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }

    bool Enabled() const { return _enabled; }
    /// Calls OnEnable or OnDisable at once when that changes whether the component is active.
    void SetEnabled(bool enabled);

    /// True when enabled, its object is active in the hierarchy and it is not being destroyed.
    bool IsActiveAndEnabled() const { return _activeAndEnabled && !IsDestroying(); }
    /// Enabled on an object active in the hierarchy; already true inside Awake.
    bool IsActiveOwner() const override;
    /// Takes the component out of the frames' Update walk or the fixed steps' FixedUpdate walk, or puts it
    /// back, without disabling it: one whose hook has nothing to do for a while pauses it, and whatever
    /// gives it work again resumes it. One resumed during a walk is called in it if its turn has not come
    /// yet. For components with that hook of their own.
    void SetUpdatePaused(bool paused);
    void SetFixedUpdatePaused(bool paused);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    /// Every fixed physics step while active and enabled, before the step.
    virtual void FixedUpdate() {}
    /// After a physics step, for each contact that began in it (never inside the physics world).
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Which of the scene's component lists a component is in: every one is in `All`; those whose class
    /// has an Update or a FixedUpdate of its own are also in that hook's list, so a frame walks only them.
    enum ListSlot : std::size_t { All, UpdateList, FixedUpdateList, ListCount };
    struct Hooks {
        bool update = false;
        bool fixedUpdate = false;
    };
    template <class T>
    static constexpr Hooks HooksOf() {
        return {.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                .fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>};
    }

private:
    friend class ComponentList;
    friend class GameObject;
    friend class Scene;
    /// Brings OnEnable/OnDisable in line with the component's and its object's current state.
    void SyncActive();

    GameObject* _gameObject = nullptr;
    std::array<std::size_t, ListCount> _listIndex{};
    Hooks _hooks;
    bool _enabled = true;
    // The state the last OnEnable or OnDisable announced.
    bool _activeAndEnabled = false;
    bool _started = false;
    // Set at final destruction: from then on the component counts as inactive whatever its object does.
    bool _ending = false;
};

} // namespace engine
