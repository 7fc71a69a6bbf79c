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
    explicit ComponentList(Component::ListSlot slot) : _slot(slot) {}

    const std::vector<Component*>& Items() const { return _items; }

    void Add(Component& component) {
        component._listIndex[_slot] = _items.size();
        _items.push_back(&component);
    }
    /// For a component that was added to this list.
    void Remove(Component& component) {
        _items[component._listIndex[_slot]] = nullptr;
        _holes = true;
    }
    void CloseHoles() {
        if (!_holes) {
            return;
        }
        std::erase(_items, nullptr);
        for (std::size_t i = 0; i < _items.size(); ++i) {
            _items[i]->_listIndex[_slot] = i;
        }
        _holes = false;
    }

private:
    Component::ListSlot _slot;
    std::vector<Component*> _items;
    bool _holes = false;
};

} // namespace engine
