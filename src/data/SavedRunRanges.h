#pragma once

#include "data/SaveRecords.h"

#include "platform/Result.h"

/// Fails on the first number of a read run that lies outside its range (data/ValueRanges.h, listed in
/// docs/content.md), as "member path: value is outside low..high". IDs may be any 32-bit integer: the
/// tables decide which of them name a row.
engine::Result<void> CheckSavedRanges(const User& run);
