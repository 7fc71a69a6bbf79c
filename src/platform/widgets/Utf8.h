#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Decodes UTF-8; a malformed sequence becomes U+FFFD, so text from outside never stops a label.
std::u32string DecodeUtf8(std::string_view text);
/// The text without the UTF-8 byte-order mark an editor may put at its start.
std::string_view WithoutByteOrderMark(std::string_view text);
/// Whether the text is well-formed UTF-8 throughout.
bool IsUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code);

} // namespace engine
