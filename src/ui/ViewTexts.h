#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

/// Every text the views show, by "View.field", with the text it shows, or nothing while it is hidden:
/// first the named fields of the HUD, the book, the toast, the card explanation, the year banner and
/// the dialogs, then every other label shown on a screen of the game (dialogs, book, start screen,
/// agreements, settings, the ad stand-in's overlay and login panel) by the control it belongs to. The
/// state dump reports them for scripts to check what the player reads.
std::vector<std::pair<std::string, std::optional<std::string>>> ViewTexts(const engine::Scene& scene);
