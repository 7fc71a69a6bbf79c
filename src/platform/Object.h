#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Scene;

/// Base of everything the scene owns and hands out generational references to: scene objects and
/// their components. The scene keeps one slot per live object; a slot's generation grows when the
/// object is finally destroyed at the end of a frame, which empties every reference to it.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// True from the Destroy call until the end of the frame, when the object really goes away.
    bool IsDestroying() const { return _destroying; }
    /// Whether routines, timed calls and tweens may run on this object's behalf (see Routines.h).
    virtual bool IsActiveOwner() const { return true; }

    std::uint32_t SlotIndex() const { return _slotIndex; }
    std::uint32_t SlotGeneration() const { return _slotGeneration; }

private:
    friend class Scene;
    std::uint32_t _slotIndex = 0;
    std::uint32_t _slotGeneration = 0;
    bool _destroying = false;
};

/// Resolves a slot to its object, or null once the object has been destroyed. Implemented by the
/// scene that is current; with no scene every reference reads as empty.
Object* ResolveSlot(std::uint32_t index, std::uint32_t generation);

/// A safe reference to a scene object or component. It never dangles: once the referenced object has
/// been destroyed (at the end of the frame it was destroyed in) it reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) {
        if (object != nullptr) {
            _index = object->SlotIndex();
            _generation = object->SlotGeneration();
        }
    }
    Ref(const T& object) : Ref(&object) {}

    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _generation == 0 ? nullptr : static_cast<T*>(ResolveSlot(_index, _generation)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same target, whether or not it still exists.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a._index == b._index && a._generation == b._generation;
    }

    /// Packs the reference into one integer, a key for maps of references (64 bits on every target:
    /// a pointer-sized integer would drop the generation on 32-bit phones).
    std::uint64_t Pack() const { return (static_cast<std::uint64_t>(_generation) << 32) | _index; }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine
