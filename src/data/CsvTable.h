#pragma once

#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One record of a CSV text with the spreadsheet row it came from (the header is row 1).
struct CsvRecord {
    int row = 0;
    std::vector<std::string> cells;
};

/// A CSV text as read from a sheet exported by a spreadsheet program: UTF-8 with or without a
/// byte-order mark, quoted cells that may hold commas, quotes and line breaks, LF or CRLF line ends.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRecord> records;
    /// Set when the text is not valid CSV, with the row where it stopped; `records` then holds the rows
    /// read before the fault.
    std::optional<engine::Failure> fault;
};

CsvTable ParseCsv(std::string_view text);
