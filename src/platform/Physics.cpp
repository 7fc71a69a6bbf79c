#include "platform/Physics.h"

namespace engine {

void PhysicsWorld::Step(float) { (void)_scene; }
void PhysicsWorld::DeliverContacts() {}

} // namespace engine
