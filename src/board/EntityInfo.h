#pragma once

#include "board/RateInfo.h"
#include "data/TableRows.h"

#include <memory>
#include <string_view>

/// What a stack is doing.
enum class EntityState { normal = 0, compose1 = 1, compose2 = 2, compose3 = 3, output = 4 };

std::string_view EntityStateName(EntityState state);

/// One evaluation of a stack: the matched row (at most one is set) and its craft timer.
struct EntityInfo {
    ::EntityState EntityState = ::EntityState::normal;
    std::shared_ptr<const Compose1Entity> D_Compose1Entity;
    std::shared_ptr<const Compose2Entity> D_Compose2Entity;
    std::shared_ptr<const Compose3Entity> D_Compose3Entity;
    std::shared_ptr<const OutputEntity> D_outputEntity;
    std::shared_ptr<::RateInfo> RateInfo;

    /// The ID of the matched row, or 0 when nothing matched.
    int MatchedRowId() const {
        return D_Compose1Entity   ? D_Compose1Entity->ID
               : D_Compose2Entity ? D_Compose2Entity->ID
               : D_Compose3Entity ? D_Compose3Entity->ID
               : D_outputEntity   ? D_outputEntity->ID
                                  : 0;
    }
};
