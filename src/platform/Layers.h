#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The physics layers of the game, one table from names to indices. Index 7 is the sell zone's layer,
/// the one layer the game names by number.
namespace Layer {
inline constexpr int Default = 0;
inline constexpr int GameCollider = 3;
inline constexpr int Child = 4;
inline constexpr int Parent = 5;
inline constexpr int Enemy = 6;
inline constexpr int SellZone = 7;
inline constexpr int Attack = 8;
inline constexpr int Count = 16;
} // namespace Layer

/// The name of a layer index ("Default", "gameCollider", "child", "parent", "enemy", "attack", "sellZone").
std::string_view LayerName(int layer);

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << layer;
}
template <class... Layers>
constexpr LayerMask MaskOf(int first, Layers... rest) {
    return MaskOf(first) | MaskOf(rest...);
}

} // namespace engine
