#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
} // namespace engine

namespace app {

/// The dump's `views`, `buttons` and `texts`: what the player sees and can press.
void AddViewsToDump(nlohmann::ordered_json& dump, engine::Scene& scene);
/// The dump's `packs`: every unopened pack on the table.
nlohmann::ordered_json PacksInDump();

} // namespace app
