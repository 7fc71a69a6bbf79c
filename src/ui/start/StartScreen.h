#pragma once

namespace engine {
class ResourceProvider;
class Scene;
} // namespace engine

class UIManager;

/// Builds the start screen, the two agreement views (their texts read from the content's "text"
/// folder) and the settings view, all hidden, and registers them with UIManager.
void BuildStartScreen(engine::Scene& scene, UIManager& manager, const engine::ResourceProvider& content);
