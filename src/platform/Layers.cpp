#include "platform/Layers.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 7> kLayerNames{{
    {"Default", Layer::Default},
    {"gameCollider", Layer::GameCollider},
    {"child", Layer::Child},
    {"parent", Layer::Parent},
    {"enemy", Layer::Enemy},
    {"sellZone", Layer::SellZone},
    {"attack", Layer::Attack},
}};

} // namespace

std::string_view LayerName(int layer) {
    for (const auto& [layerName, index] : kLayerNames) {
        if (index == layer) {
            return layerName;
        }
    }
    // Indices without a row, such as 1 or 9, get an empty name.
    return {};
}

} // namespace engine
