#pragma once

#include "data/SaveRecords.h"
#include "platform/Result.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The stored texts of the saved run: one JSON object per record without white space, members in field
// order, each float written as the shortest decimal that reads back to the same float (with ".0" when
// it would otherwise look like an integer).

std::string ToSaveText(const User& user);
std::string ToSaveText(const AllPeifang& recipes);

/// The longest stored text read as a record, whether from the store or from a file: the largest run
/// that can be played (kMaxCardsInRun cards) takes well under a megabyte.
inline constexpr std::size_t kMaxSaveTextBytes = std::size_t{16} << 20;

/// A record read from a stored text, or why the text cannot be read (the member path and the fault).
template <class Record>
using SaveTextRead = engine::Result<std::shared_ptr<Record>>;

/// Members that match no field are skipped; fields without a member keep their construction defaults.
/// A text that is not JSON, or a member of the wrong kind, gives no record and an error.
template <class Record>
SaveTextRead<Record> ReadSaveText(std::string_view text);

template <>
SaveTextRead<User> ReadSaveText<User>(std::string_view text);
template <>
SaveTextRead<AllPeifang> ReadSaveText<AllPeifang>(std::string_view text);
