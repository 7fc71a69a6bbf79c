#include "platform/Tweens.h"

namespace engine {

void Tweens::Tick() { (void)_scene; }

} // namespace engine
