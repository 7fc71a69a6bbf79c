#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The number formats that live inside text cells: plain integers, ID lists "a|b|c" ("0" for none) and
// year ranges "a;b". The loader validates them and the rules parse them the same way.

std::optional<int> ParseInt(std::string_view text);

/// The IDs of an ID list; an empty list for "0"; nothing when a piece is empty or not an integer.
std::optional<std::vector<int>> ParseIdList(std::string_view text);

/// An ID list cell: the text as the sheet writes it and its IDs, read once when the table loads so
/// that the rules never parse text while they play.
struct IdList {
    std::string text;
    /// Empty for "0", none.
    std::vector<int> ids;

    /// The list of `text`; nothing when it is malformed.
    static std::optional<IdList> Read(std::string_view text);
    bool Contains(int id) const;
};

struct YearRange {
    int first = 0;
    int last = 0;
    bool Contains(int year) const { return first <= year && year <= last; }
};

std::optional<YearRange> ParseYearRange(std::string_view text);
