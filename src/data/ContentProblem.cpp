#include "data/ContentProblem.h"

engine::Failure ContentProblem::AsFailure() const {
    return engine::Failure((IsError() ? "" : "warning: ") + message).In(file).AtRow(row).AtField(column);
}
