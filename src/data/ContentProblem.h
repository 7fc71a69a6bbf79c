#pragma once

#include "platform/Result.h"

#include <string>

/// An error would crash the game or damage a run, so the game refuses to start on it; a warning only
/// leaves a rule without effect.
enum class Severity { Error, Warning };

/// Something wrong in the shipped content, said so that a designer can find and fix it.
struct ContentProblem {
    std::string file;   ///< "Item.csv"
    int row = 0;        ///< Spreadsheet row, the header being row 1; 0 when the file as a whole is meant.
    std::string column; ///< Column name; empty when no single column is meant.
    std::string message;
    Severity severity = Severity::Error;

    bool IsError() const { return severity == Severity::Error; }
    /// "File.csv:row:column: message" ("…: warning: message" for a warning), the form the checker prints.
    std::string ToString() const { return AsFailure().Message(); }
    /// The problem as the failure of an operation that met it (loading the tables).
    engine::Failure AsFailure() const;

    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};
