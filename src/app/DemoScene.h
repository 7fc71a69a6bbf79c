#pragma once

namespace engine {
class Scene;
}

namespace app {

/// What the app shows until the game's own scene is built: a few table sprites at several sorting
/// orders, a card with its face, and a screen label and button in Chinese.
void BuildDemoScene(engine::Scene& scene);

} // namespace app
