#pragma once

#include <sstream>
#include <string>

namespace engine {

/// Joins values into one text the way a stream prints them (this compiler has no <format> yet).
template <class... Parts>
std::string Concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

} // namespace engine
