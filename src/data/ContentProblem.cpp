/*
 * Joins a problem's fields into one line; only warnings get a prefix.
 */
#include "data/ContentProblem.h"

std::string ContentProblem::ToString() const {
    return file + ":" + std::to_string(row) + ":" + column + ": " + (IsError() ? "" : "warning: ") + message;
}
