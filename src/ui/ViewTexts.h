#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Every label of the HUD, the toast and the year banner by "View.field", with the text it shows, or
/// nothing while it is hidden. The state dump reports them for scripts to check.
std::vector<std::pair<std::string, std::optional<std::string>>> ViewTexts();
