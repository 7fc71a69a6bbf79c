#pragma once

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    ///   2. input: queued pointer events applied, then the UI's input stages (they take the pointer first);
    ///   3. per-frame updates of active components, in the order they were added;
    ///   4. routines and timed calls that are due;
    ///   5. tweens and animation players;
    ///   6. fixed physics steps of 0.02 s of game time: fixed updates, the step, then its contact callbacks;
    ///   7. end-of-frame destruction;
    ///   8. the render stage, if one is set.
    void RunFrame();

    Time& GetTime() { return _time; }
    Input& GetInput() { return _input; }
    Camera& GetCamera() { return _camera; }
    Clock& GetClock() { return *_clock; }
    Routines& GetRoutines() { return *_routines; }
    Tweens& GetTweens() { return *_tweens; }
    PhysicsWorld& GetPhysics() { return *_physics; }

    void AddInputStage(std::function<void()> stage) { _inputStages.push_back(std::move(stage)); }
    void SetRenderStage(std::function<void()> stage) { _renderStage = std::move(stage); }
    /// Called for each component when it is finally destroyed, before its OnDestroy (subsystems drop
    /// what they keep for it).
    void AddDestroyListener(std::function<void(Component&)> listener) { _destroyListeners.push_back(std::move(listener)); }

    /// Every live object, in creation order of their slots; objects being destroyed included.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const Slot& slot : _slots) {
            if (auto* object = dynamic_cast<GameObject*>(slot.object.get())) {
                fn(*object);
            }
        }
    }
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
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
    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    template <class T>
    T& Adopt(std::unique_ptr<T> object);
    void RegisterComponent(Component& component);
    void UpdateComponents();
    void FixedUpdateComponents();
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
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Component*> _components;
    std::vector<Ref<Object>> _pendingDestroy;
    std::vector<std::function<void()>> _inputStages;
    std::function<void()> _renderStage;
    std::vector<std::function<void(Component&)>> _destroyListeners;
    double _fixedAccumulator = 0;
    std::size_t _liveObjects = 0;
    std::uint64_t _objectsMade = 0;
    bool _componentsDirty = false;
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
