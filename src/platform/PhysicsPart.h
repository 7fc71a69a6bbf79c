#pragma once

#include "platform/Component.h"

#include <cstddef>

namespace engine {

/// A body or a collider: what the physics world keeps in its lists and brings in line with its object
/// before a step or query, but only after the object, its activity or its layer changed.
class PhysicsPart : public Component {
protected:
    /// Each kind of part names its own as kKind, so that finding one on an object needs no dynamic_cast.
    enum class Kind { Body, Collider };
    explicit PhysicsPart(Kind kind) : _kind(kind) {}

private:
    friend class GameObject;
    friend class PhysicsWorld;
    Kind _kind;
    std::size_t _worldIndex = 0;
};

} // namespace engine
