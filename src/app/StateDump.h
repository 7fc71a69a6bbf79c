#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

/// The headless driver's view of the game as one JSON object: the time scale, the saved-run record
/// (positions refreshed), the cards and stacks on the table, the packs, the sell zone, the stored texts
/// and the log lines written since the last dump. See docs/script-driver.md.
std::string DumpState(engine::Scene& scene);

} // namespace app
