#pragma once

#include <string_view>

// The player's choices on the start screen, kept in the stored settings as 1 (yes) or 0 (no).
namespace start_settings {

inline constexpr std::string_view kEffect = "effect";
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kXieyi = "xieyi";
inline constexpr std::string_view kYinsi = "yinsi";

/// Stores 1 under each of the four keys that is not stored yet.
void StoreAbsentAsOn();
/// Whether the stored key holds 1; a key that cannot be read counts as on, as on first launch.
bool IsOn(std::string_view key);
/// Whether the stored key holds 0, the answer that keeps a run from starting.
bool IsOff(std::string_view key);
void Store(std::string_view key, bool on);

} // namespace start_settings
