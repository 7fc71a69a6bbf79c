#include "platform/widgets/SpriteRenderer.h"

#include "platform/Scene.h"
#include "platform/widgets/Drawables.h"

namespace engine {

void SpriteRenderer::Awake() {
    gameObject().scene().GetDrawables().Add(*this);
}

} // namespace engine
