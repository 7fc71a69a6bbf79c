#pragma once

#include "platform/CallbackList.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/ComponentList.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/Time.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Drawables;
class Routines;
class Tweens;
class PhysicsWorld;

/// The one game scene: owns every scene object and component, hands out generational references to
/// them, and runs the frame loop. Only one scene is current at a time (a second scene in the same
/// process, such as the next test, starts clean).
class Scene {
public:
    explicit Scene(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent) { return prefab.Instantiate(*this, parent); }

    /// Destroys the object and everything under it at the end of the current frame; until then its
    /// fields can still be read. Destroying twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    /// One frame, in this fixed order:
    ///   1. time: the frame's delta from the clock, scaled by the time scale;
    ///   2. posted calls (Post), in the order they were posted;
    ///   3. input: queued pointer events applied, then the input stages (the UI takes the pointer first);
    ///   4. Start of every component enabled since the last start stage, in the order they were enabled
    ///      (components enabled by a Start are started in the same stage);
    ///   5. per-frame updates of started, active components, in the order they were added;
    ///   6. routines and timed calls that are due;
    ///   7. tweens and animation players;
    ///   8. fixed physics steps of 0.02 s of game time: fixed updates, the step, then its contact callbacks;
    ///   9. end-of-frame destruction: for each destroyed component OnDisable (if it was enabled), the
    ///      destroy listeners, then OnDestroy; children before their parents;
    ///  10. the render stage, if one is set.
    /// Outside that order, OnEnable and OnDisable run at once, inside the SetActive, SetEnabled or SetParent
    /// call that changes a component's state, parents before children and components in the order added.
    /// Routines, timed calls and tweens owned by an object or component stop when it is deactivated
    /// (Routines.h), so nothing of a hidden view runs on behind it.
    void RunFrame();

    Time& GetTime() { return _time; }
    Input& GetInput() { return _input; }
    Camera& GetCamera() { return _camera; }
    Clock& GetClock() { return *_clock; }
    Routines& GetRoutines() { return *_routines; }
    Tweens& GetTweens() { return *_tweens; }
    PhysicsWorld& GetPhysics() { return *_physics; }
    Drawables& GetDrawables() { return *_drawables; }
    const Drawables& GetDrawables() const { return *_drawables; }

    /// Runs `stage` every frame at the input step until the connection ends.
    ScopedConnection AddInputStage(std::function<void()> stage) { return _inputStages.Connect(std::move(stage)); }
    void SetRenderStage(std::function<void()> stage) { _renderStage = std::move(stage); }
    /// Called for each component when it is finally destroyed, after its OnDisable and before its
    /// OnDestroy (subsystems drop what they keep for it), until the connection ends.
    ScopedConnection AddDestroyListener(std::function<void(Component&)> listener) {
        return _destroyListeners.Connect(std::move(listener));
    }

    /// Hands `call` to the main thread: it runs once, at the posted-calls step of the next frame. Safe
    /// from any thread while the scene lives (services' callbacks arrive this way); calls still queued
    /// when the scene ends are dropped. A call posted by a posted call runs in the frame after.
    void Post(std::function<void()> call);

    /// Every live object, in creation order of their slots; objects being destroyed included.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const Slot& slot : _slots) {
            if (auto* object = dynamic_cast<GameObject*>(slot.object.get())) {
                fn(*object);
            }
        }
    }
    std::size_t ObjectCount() const { return _liveObjects; }

    Object* Resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[index];
        return slot.generation == generation ? slot.object.get() : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    template <class T>
    T& Adopt(std::unique_ptr<T> object);
    void RegisterComponent(Component& component);
    /// After `object`'s activity in the hierarchy changed: OnEnable/OnDisable below it, and what its
    /// inactive parts owned stops.
    void PropagateActivity(GameObject& object);
    void QueueStart(Component& component) { _startQueue.emplace_back(&component); }
    /// After the component's OnEnable or OnDisable: the hook walks pass an inactive one without a look.
    void ActivityChanged(const Component& component) {
        if (component._hooks.update) {
            _updates.SetActive(component, component._activeAndEnabled);
        }
        if (component._hooks.fixedUpdate) {
            _fixedUpdates.SetActive(component, component._activeAndEnabled);
        }
    }
    /// Stops the routines, timed calls and tweens that `owner` owns.
    void StopOwnedWork(const Object& owner);
    void RunPosted();
    void StartComponents();
    /// Calls `hook` on every started, active component of `list` that is not paused, in the order they
    /// were added.
    void CallRunning(const ComponentList& list, void (Component::*hook)());
    void FlushDestroyed();
    void Release(Object& object);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    std::unique_ptr<Clock> _clock;
    Time _time;
    Input _input;
    Camera _camera;
    std::unique_ptr<Routines> _routines;
    std::unique_ptr<Tweens> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<Drawables> _drawables;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    ComponentList _components{Component::All};
    ComponentList _updates{Component::UpdateList};
    ComponentList _fixedUpdates{Component::FixedUpdateList};
    std::vector<Ref<Object>> _pendingDestroy;
    std::vector<Ref<Component>> _startQueue;
    CallbackList<> _inputStages;
    std::function<void()> _renderStage;
    CallbackList<Component&> _destroyListeners;
    std::mutex _postedLock;
    std::vector<std::function<void()>> _posted;
    double _fixedAccumulator = 0;
    std::size_t _liveObjects = 0;
    std::uint64_t _objectsMade = 0;
};

template <class T>
T& Scene::Adopt(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    T& adopted = *object;
    adopted._slotIndex = index;
    adopted._slotGeneration = _slots[index].generation;
    _slots[index].object = std::move(object);
    return adopted;
}

} // namespace engine
