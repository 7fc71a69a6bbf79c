#pragma once

#include "platform/Component.h"
#include "platform/IndexSet.h"

#include <cstddef>
#include <vector>

namespace engine {

/// The scene's components of one kind (all, those with an Update, those with a FixedUpdate) in the order
/// they were added. A component destroyed leaves a hole until the end of the frame closes them all at once,
/// so a walk over the list by index never skips or repeats one.
class ComponentList {
public:
    struct Entry {
        Component* component;
        // Kept here rather than read from the component, so that a walk passes a paused or inactive one
        // without reading it.
        bool paused = false;
        bool active = false;
    };

    explicit ComponentList(Component::ListSlot slot) : _slot(slot) {}

    const std::vector<Entry>& Items() const { return _items; }
    /// The indices of the entries whose components are active and not paused.
    const IndexSet& Running() const { return _running; }

    void Add(Component& component) {
        component._listIndex[_slot] = _items.size();
        _items.push_back({&component, false, component._activeAndEnabled});
        Refresh(_items.size() - 1);
    }
    /// For a component that was added to this list.
    void Remove(Component& component) {
        const std::size_t index = component._listIndex[_slot];
        _items[index].component = nullptr;
        Refresh(index);
        _holes = true;
    }
    /// For a component that was added to this list.
    void SetPaused(const Component& component, bool paused) {
        const std::size_t index = component._listIndex[_slot];
        _items[index].paused = paused;
        Refresh(index);
    }
    /// For a component that was added to this list, whenever its OnEnable or OnDisable runs.
    void SetActive(const Component& component, bool active) {
        const std::size_t index = component._listIndex[_slot];
        _items[index].active = active;
        Refresh(index);
    }
    void CloseHoles() {
        if (!_holes) {
            return;
        }
        std::erase_if(_items, [](const Entry& entry) { return entry.component == nullptr; });
        _running = {};
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i].component->_listIndex[_slot] = i;
            Refresh(i);
        }
        _holes = false;
    }

private:
    void Refresh(std::size_t index) {
        const Entry& entry = _items[index];
        if (entry.component != nullptr && entry.active && !entry.paused) {
            _running.Insert(index);
        } else {
            _running.Erase(index);
        }
    }

    Component::ListSlot _slot;
    std::vector<Entry> _items;
    IndexSet _running;
    bool _holes = false;
};

} // namespace engine
