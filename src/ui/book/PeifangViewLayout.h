#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class PeifangView;

/// Builds the recipe book, hidden, on `canvas`: a dimmed screen, the scrolling column of categories at
/// the left, the detail panel at the right, the close button at the top right.
PeifangView& BuildPeifangView(engine::Scene& scene, engine::GameObject& canvas);
