#pragma once

#include <string>

/// Something wrong in the shipped content, said so that a designer can find and fix it.
struct ContentProblem {
    std::string file;    ///< "Item.csv"
    int row = 0;         ///< Spreadsheet row, the header being row 1; 0 when the file as a whole is meant.
    std::string column;  ///< Column name; empty when no single column is meant.
    std::string message;

    /// "File.csv:row:column: message", the form the checker prints one per line.
    std::string ToString() const;

    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};
