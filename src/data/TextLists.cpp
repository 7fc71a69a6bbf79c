#include "data/TextLists.h"

#include <algorithm>
#include <charconv>

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" yields 12 with `stop` at
    // the "a"; only a full match counts.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<int>> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    if (text == "0") {
        return ids;
    }
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        // On the last piece `bar` is npos and substr cuts the oversized length at the end; "3|"
        // ends with an empty piece and fails.
        const std::optional<int> id = ParseInt(text.substr(start, bar - start));
        if (!id) {
            return std::nullopt;
        }
        ids.push_back(*id);
        if (bar == std::string_view::npos) {
            return ids;
        }
        start = bar + 1;
    }
}

std::optional<IdList> IdList::Read(std::string_view text) {
    std::optional<std::vector<int>> ids = ParseIdList(text);
    if (!ids) {
        return std::nullopt;
    }
    return IdList{std::string(text), std::move(*ids)};
}

bool IdList::Contains(int id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::optional<YearRange> ParseYearRange(std::string_view text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> first = ParseInt(text.substr(0, semicolon));
    // Only the first semicolon splits: "1;2;3" leaves "2;3" here, which ParseInt rejects.
    const std::optional<int> last = ParseInt(text.substr(semicolon + 1));
    if (!first || !last) {
        return std::nullopt;
    }
    return YearRange{*first, *last};
}
