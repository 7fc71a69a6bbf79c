#include "platform/Scene.h"

#include "platform/Physics.h"
#include "platform/PhysicsPart.h"
#include "platform/Routines.h"
#include "platform/Tweens.h"
#include "platform/VectorErase.h"
#include "platform/widgets/Drawables.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Scene* g_current = nullptr;
} // namespace

Object* ResolveSlot(std::uint32_t index, std::uint32_t generation) {
    return g_current != nullptr ? g_current->Resolve(index, generation) : nullptr;
}

Scene* Scene::Current() {
    return g_current;
}

Scene::Scene(std::unique_ptr<Clock> clock) : _clock(std::move(clock)) {
    assert(g_current == nullptr && "only one scene at a time");
    g_current = this;
    _routines = std::make_unique<Routines>(*this);
    _tweens = std::make_unique<Tweens>(*this);
    _physics = std::make_unique<PhysicsWorld>(*this);
    _drawables = std::make_unique<Drawables>();
}

Scene::~Scene() {
    // Components end newest first, so managers made first outlive what depends on them. Walked by
    // index: a hook may still add components.
    for (std::size_t i = _components.Items().size(); i-- > 0;) {
        Component* component = _components.Items()[i].component;
        if (component == nullptr || component->_ending) {
            continue;
        }
        component->_ending = true;
        component->SyncActive();
        _destroyListeners(*component);
        component->OnDestroy();
    }
    _routines.reset();
    _tweens.reset();
    _slots.clear();
    _physics.reset();
    g_current = nullptr;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& object = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
    object._creationOrder = ++_objectsMade;
    ++_liveObjects;
    if (parent != nullptr) {
        object.SetParent(parent, KeepWorldPosition::No);
    }
    return object;
}

void Scene::RegisterComponent(Component& component) {
    _components.Add(component);
    if (component._hooks.update) {
        _updates.Add(component);
    }
    if (component._hooks.fixedUpdate) {
        _fixedUpdates.Add(component);
    }
}

void Scene::PropagateActivity(GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        StopOwnedWork(object);
    }
    // Copies: a hook may add components or children, or move children elsewhere.
    const std::vector<Component*> components = object._components;
    for (Component* component : components) {
        component->SyncActive();
    }
    const std::vector<GameObject*> children = object._children;
    for (GameObject* child : children) {
        // A child inactive by itself was inactive before and stays so, whatever its parent does.
        if (child->_parent == &object && child->_activeSelf) {
            PropagateActivity(*child);
        }
    }
}

void Scene::StopOwnedWork(const Object& owner) {
    _routines->StopOwnedBy(owner);
    _tweens->Kill(Ref<Object>(owner));
}

void Scene::Post(std::function<void()> call) {
    const std::lock_guard lock(_postedLock);
    _posted.push_back(std::move(call));
}

void Scene::RunPosted() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(_postedLock);
        calls.swap(_posted);
    }
    for (auto& call : calls) {
        call();
    }
}

void Scene::StartComponents() {
    while (!_startQueue.empty()) {
        std::vector<Ref<Component>> queued;
        queued.swap(_startQueue);
        for (const Ref<Component>& ref : queued) {
            Component* component = ref.Get();
            // One disabled again before its start waits for its next OnEnable, which queues it anew.
            if (component != nullptr && !component->_started && component->IsActiveAndEnabled() &&
                !component->gameObject().IsDestroying()) {
                component->_started = true;
                component->Start();
            }
        }
    }
}

void Scene::Destroy(GameObject& object) {
    if (object._destroying) {
        return;
    }
    object._destroying = true;
    object.RefreshDestroyingInHierarchy();
    _pendingDestroy.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroying) {
        return;
    }
    component._destroying = true;
    // A collider being destroyed leaves contacts and queries at once.
    if (auto* part = dynamic_cast<PhysicsPart*>(&component)) {
        _physics->MarkDirty(*part);
    }
    _pendingDestroy.emplace_back(&component);
}

void Scene::RunFrame() {
    _time.BeginFrame(_clock->Now());
    RunPosted();

    _input.BeginFrame();
    _inputStages();

    StartComponents();
    CallRunning(_updates, &Component::Update);
    _routines->Tick();
    _tweens->Tick();

    if (_time.DeltaTime() > 0) {
        _fixedAccumulator += _time.DeltaTime();
        // A small epsilon keeps float frame times (1/60 s) from losing a step to rounding.
        while (_fixedAccumulator + 1e-6 >= Time::fixedDeltaTime) {
            _fixedAccumulator -= Time::fixedDeltaTime;
            CallRunning(_fixedUpdates, &Component::FixedUpdate);
            _physics->Step(Time::fixedDeltaTime);
            _physics->DeliverContacts();
        }
    }

    FlushDestroyed();

    if (_renderStage) {
        _renderStage();
    }
}

void Scene::CallRunning(const ComponentList& list, void (Component::*hook)()) {
    // Components added during the walk wait for the next frame; paused and inactive ones are not even
    // looked at.
    list.Running().ForEachBelow(list.Items().size(), [&](std::size_t index) {
        Component* component = list.Items()[index].component;
        if (component->_started && component->IsActiveAndEnabled() && !component->gameObject().IsDestroying()) {
            (component->*hook)();
        }
    });
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy further objects; they go in the same flush.
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<Object>> pending;
        pending.swap(_pendingDestroy);
        for (const Ref<Object>& ref : pending) {
            Object* object = ref.Get();
            if (object == nullptr) {
                continue;
            }
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else {
                DestroyNow(static_cast<Component&>(*object));
            }
        }
    }
    _components.CloseHoles();
    _updates.CloseHoles();
    _fixedUpdates.CloseHoles();
}

void Scene::DestroyNow(GameObject& object) {
    // Children first, so that nothing outlives the object it hangs under.
    while (!object._children.empty()) {
        DestroyNow(*object._children.back());
    }
    while (!object._components.empty()) {
        DestroyNow(*object._components.back());
    }
    if (object._parent != nullptr) {
        EraseLast(object._parent->_children, &object);
        object._parent = nullptr;
    }
    StopOwnedWork(object);
    --_liveObjects;
    Release(object);
}

void Scene::DestroyNow(Component& component) {
    component._ending = true;
    component.SyncActive();
    _destroyListeners(component);
    component.OnDestroy();
    EraseLast(component._gameObject->_components, &component);
    _components.Remove(component);
    if (component._hooks.update) {
        _updates.Remove(component);
    }
    if (component._hooks.fixedUpdate) {
        _fixedUpdates.Remove(component);
    }
    Release(component);
}

void Scene::Release(Object& object) {
    const std::uint32_t index = object._slotIndex;
    Slot& slot = _slots[index];
    ++slot.generation;
    _freeSlots.push_back(index);
    // Moved out first so that a destructor reading the scene finds the slot already empty.
    std::unique_ptr<Object> owned = std::move(slot.object);
}

} // namespace engine
