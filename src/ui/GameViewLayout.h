#pragma once

#include "platform/widgets/Rect.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Scene;
} // namespace engine

class GameView;

/// Lays the HUD out on a screen canvas for a landscape phone at the 1920x1080 reference: the year
/// panel top left with the task panel below it, the counters and the pinned recipe line top centre,
/// the recipe-book and pause buttons top right, the sell prompt in the middle and the shop list along
/// the bottom, each entry right under its pack spot on the table. Nothing covers the sell zone or the
/// pack spots, and every button is at least 48 dp.
GameView& BuildGameView(engine::Scene& scene, engine::GameObject& canvas);

/// Arranges the HUD for the screen's shape: lying down as above; stood upright (narrower than the
/// counters and buttons side by side), the counters, the pinned line and the task panel in rows under
/// the year and the buttons, and the shop as a grid along the bottom.
void LayOutGameView(GameView& view, const engine::Camera& camera);

/// The screen rects of the HUD's panels, round buttons and shop entries in logical pixels, where
/// cards are not to rest; none while the HUD is hidden.
std::vector<engine::Rect> HudCover(const GameView& view, const engine::Camera& camera);
