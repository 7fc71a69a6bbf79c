#pragma once

#include "data/SaveRecords.h"
#include "platform/Result.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the texts kept beside the run ("localUser.yearEnd", "localUser.table") share: they name a card
// by where its record lies in the run's save groups ([group, place]) and carry a fingerprint of the
// run's stored text, so that they are only ever read back beside that very run.

/// The fingerprint of a run's stored text.
std::string RunFingerprint(std::string_view runText);
/// Where each card record lies in the run: [group, place].
std::map<const BasicEntityInfo*, nlohmann::ordered_json> RecordPlaces(const User& run);
/// The places of `records`; a record no longer in the run is left out.
nlohmann::ordered_json PlacesOf(const std::vector<std::shared_ptr<BasicEntityInfo>>& records,
                                const std::map<const BasicEntityInfo*, nlohmann::ordered_json>& places);
/// The records a list of [group, place] names in `run`; a failure names the member and the entry.
engine::Result<std::vector<std::shared_ptr<BasicEntityInfo>>> RecordsAt(const nlohmann::ordered_json& list,
                                                                        const std::string& member, const User& run);
/// A whole number that fits an int, or none.
std::optional<int> IntOf(const nlohmann::ordered_json& value);
/// A finite number that fits a float, or none.
std::optional<float> FloatOf(const nlohmann::ordered_json& value);
/// The JSON object of a text kept beside the run whose stored text is `runText`; a failure when it is no
/// JSON object or its "run" member is not that run's fingerprint.
engine::Result<nlohmann::ordered_json> ReadBesideRunText(std::string_view text, std::string_view runText);
