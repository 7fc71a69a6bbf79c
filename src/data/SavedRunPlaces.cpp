#include "data/SavedRunPlaces.h"

#include "platform/LookHash.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

using Json = nlohmann::ordered_json;
using Failure = engine::Failure;

std::string RunFingerprint(std::string_view runText) {
    engine::LookHash hash;
    hash.Add(runText);
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), hash.Value(), 16);
    return {digits.data(), written.ptr};
}

std::map<const BasicEntityInfo*, Json> RecordPlaces(const User& run) {
    std::map<const BasicEntityInfo*, Json> places;
    for (std::size_t group = 0; group < run.basicEntityInfos.size(); ++group) {
        const InfoGroup& records = *run.basicEntityInfos[group];
        for (std::size_t place = 0; place < records.size(); ++place) {
            places.emplace(records[place].get(), Json::array({group, place}));
        }
    }
    return places;
}

Json PlacesOf(const std::vector<std::shared_ptr<BasicEntityInfo>>& records,
              const std::map<const BasicEntityInfo*, Json>& places) {
    Json list = Json::array();
    for (const auto& record : records) {
        if (const auto found = places.find(record.get()); found != places.end()) {
            list.push_back(found->second);
        }
    }
    return list;
}

std::optional<int> IntOf(const Json& value) {
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<float> FloatOf(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

engine::Result<std::vector<std::shared_ptr<BasicEntityInfo>>> RecordsAt(const Json& list, const std::string& member,
                                                                        const User& run) {
    if (!list.is_array()) {
        return Failure("not a list").AtField(member);
    }
    std::vector<std::shared_ptr<BasicEntityInfo>> records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& place = list[i];
        const std::string where = member + "[" + std::to_string(i) + "]";
        if (!place.is_array() || place.size() != 2 || !place[0].is_number_unsigned() ||
            !place[1].is_number_unsigned()) {
            return Failure("not a [group, place] pair").AtField(where);
        }
        const auto group = place[0].get<std::uint64_t>();
        const auto at = place[1].get<std::uint64_t>();
        if (group >= run.basicEntityInfos.size() || at >= run.basicEntityInfos[group]->size()) {
            return Failure("no such card in the run").AtField(where);
        }
        records.push_back((*run.basicEntityInfos[group])[at]);
    }
    return records;
}

engine::Result<Json> ReadBesideRunText(std::string_view text, std::string_view runText) {
    Json stored = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (stored.is_discarded() || !stored.is_object()) {
        return Failure("the text is not a JSON object");
    }
    if (!stored.contains("run") || !stored["run"].is_string() ||
        stored["run"].get<std::string>() != RunFingerprint(runText)) {
        return Failure("it was saved beside another run").AtField("run");
    }
    return stored;
}
