#pragma once

#include "platform/Object.h"

namespace engine {

class BoxCollider2D;
class GameObject;
class Rigidbody2D;

/// What a component learns of a contact that began in the last physics step: everything is the
/// other side's, seen from the object whose component is called.
struct Collision2D {
    Ref<BoxCollider2D> collider;
    /// Empty when the other collider lies on a static body of its own.
    Ref<Rigidbody2D> rigidbody;
    Ref<GameObject> gameObject;
};

} // namespace engine
