#pragma once

namespace engine {
class Scene;
} // namespace engine

class UIManager;

/// Builds the card-limit, human-death, end-of-run and pause dialogs, hidden, registers them with
/// `manager` and connects the year cycle's decisions to them.
void BuildDialogs(engine::Scene& scene, UIManager& manager);
