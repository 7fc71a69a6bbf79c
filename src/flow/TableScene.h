#pragma once

#include "platform/Object.h"
#include "platform/Scene.h"

#include <array>

namespace engine {
class AudioDevice;
} // namespace engine

class DataManager;
class GameControll;

/// The table as the scene lays it out: the managers, the table container, the controller with its card
/// template, the sell zone and the camera over the table.
class PackShop;

struct TableScene {
    engine::Ref<DataManager> data;
    engine::Ref<GameControll> controll;
    engine::Ref<PackShop> shop;
    engine::Ref<engine::GameObject> table;
    engine::Ref<engine::GameObject> sellZone;
};

/// Where the sell zone lies, in world units.
inline constexpr engine::Vec2 kSellZoneCentre{5.2f, -2.4f};
inline constexpr engine::Vec2 kSellZoneSize{2.0f, 1.6f};
/// Half the visible height of the table; at this zoom a card's title stays readable on a phone.
inline constexpr float kTableZoom = 3.6f;
/// How far from the table's centre a card's centre may lie, so that every card stays in view.
inline constexpr engine::Vec2 kTableHalfSize{5.8f, 2.9f};
/// Where a new year's trader and visitor appear: on the left, just below the task panel with room for
/// a craft bar. A new card never takes the last one, so the last is a spare that keeps two places in use.
inline constexpr std::array<engine::Vec2, 3> kTradingPositions{{{-5.0f, 0.4f}, {-3.6f, 0.4f}, {-2.2f, 0.4f}}};

/// Where bought packs appear, one spot per shop entry, in a row above the shop list and clear of the
/// sell zone; the shop list puts each entry right under its spot.
inline constexpr float kPackSpotY = -1.75f;
inline constexpr float kFirstPackSpotX = -5.6f;
inline constexpr float kPackSpotStep = 1.4f;

/// The managers (BuildBoardManagers), then the table with its controller.
TableScene BuildTableScene(engine::Scene& scene, engine::AudioDevice* audio = nullptr);
