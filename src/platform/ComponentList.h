#pragma once

#include "platform/Component.h"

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
        /// Kept here rather than in the component, so that a walk passes a paused one without reading it.
        bool paused = false;
    };

    explicit ComponentList(Component::ListSlot slot) : _slot(slot) {}

    const std::vector<Entry>& Items() const { return _items; }

    void Add(Component& component) {
        component._listIndex[_slot] = _items.size();
        _items.push_back({&component});
    }
    /// For a component that was added to this list.
    void Remove(Component& component) {
        _items[component._listIndex[_slot]].component = nullptr;
        _holes = true;
    }
    /// For a component that was added to this list.
    void SetPaused(const Component& component, bool paused) { _items[component._listIndex[_slot]].paused = paused; }
    void CloseHoles() {
        if (!_holes) {
            return;
        }
        std::erase_if(_items, [](const Entry& entry) { return entry.component == nullptr; });
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i].component->_listIndex[_slot] = i;
        }
        _holes = false;
    }

private:
    Component::ListSlot _slot;
    std::vector<Entry> _items;
    bool _holes = false;
};

} // namespace engine
