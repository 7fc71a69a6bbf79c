#pragma once

#include <string_view>

/// A card's combat state.
enum class BasicState { normal = 0, attack = 1, searching = 2 };

std::string_view BasicStateName(BasicState state);
