#include "platform/Routines.h"

namespace engine {

void Routines::Tick() { (void)_scene; }

} // namespace engine
