#pragma once

#include "platform/Object.h"

namespace engine {
class Scene;
} // namespace engine

class UIManager;

/// Builds the views over the table — the HUD, the toast and the year banner, all hidden until a run
/// starts or they are called — registers them with UIManager and connects the table's calls into them.
UIManager& BuildUiScene(engine::Scene& scene);
