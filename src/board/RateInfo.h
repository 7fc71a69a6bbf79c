#pragma once

#include "platform/Object.h"

class ParentEntity;

/// A craft timer: seconds left and in all, kept in single precision because the timer steps of 0.1 s
/// decide how many ticks a craft takes.
struct RateInfo {
    float leavetime = 99999;
    float allneedtime = 99999;
    engine::Ref<ParentEntity> ParentEntityInfo;
};
