#include "data/YearEndProgress.h"

#include "platform/LookHash.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;
using Failure = engine::Failure;

constexpr std::array<std::pair<YearEndProgress::Stage, std::string_view>, 4> kStageNames{{
    {YearEndProgress::Stage::feeding, "feeding"},
    {YearEndProgress::Stage::deciding, "deciding"},
    {YearEndProgress::Stage::startingYear, "startingYear"},
    {YearEndProgress::Stage::inYear, "inYear"},
}};

std::string Fingerprint(std::string_view runText) {
    engine::LookHash hash;
    hash.Add(runText);
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), hash.Value(), 16);
    return {digits.data(), written.ptr};
}

/// Where each card record lies in the run: [group, place].
std::map<const BasicEntityInfo*, Json> Places(const User& run) {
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

/// The records a list of [group, place] names in `run`; a failure names the member and the entry.
engine::Result<std::vector<std::shared_ptr<BasicEntityInfo>>> RecordsAt(const Json& list, const char* member, const User& run) {
    if (!list.is_array()) {
        return Failure("not a list").AtField(std::string(member));
    }
    std::vector<std::shared_ptr<BasicEntityInfo>> records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& place = list[i];
        const std::string where = std::string(member) + "[" + std::to_string(i) + "]";
        if (!place.is_array() || place.size() != 2 || !place[0].is_number_unsigned() || !place[1].is_number_unsigned()) {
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

engine::Result<std::vector<YearEndProgress::Dead>> DeadOf(const Json& list) {
    if (!list.is_array()) {
        return Failure("not a list").AtField("dead");
    }
    std::vector<YearEndProgress::Dead> dead;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string where = "dead[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            return Failure("not an object").AtField(where);
        }
        YearEndProgress::Dead human;
        BasicEntityInfo& card = human.card;
        for (const auto& [name, field] : {std::pair{"ID", &card.ID}, std::pair{"MaxAttack", &card.MaxAttack}, std::pair{"MaxHp", &card.MaxHp}}) {
            const std::optional<int> value = entry.contains(name) ? IntOf(entry[name]) : std::nullopt;
            if (!value) {
                return Failure("not a whole number").AtField(where + "." + name);
            }
            *field = *value;
        }
        for (const auto& [name, field] : {std::pair{"x", &card.x}, std::pair{"y", &card.y}, std::pair{"z", &card.z}}) {
            const std::optional<float> value = entry.contains(name) ? FloatOf(entry[name]) : std::nullopt;
            if (!value) {
                return Failure("not a number").AtField(where + "." + name);
            }
            *field = *value;
        }
        if (!entry.contains("starved") || !entry["starved"].is_boolean()) {
            return Failure("not true or false").AtField(where + ".starved");
        }
        human.starved = entry["starved"].get<bool>();
        dead.push_back(human);
    }
    return dead;
}

} // namespace

std::string ToSaveText(const YearEndProgress& progress, const User& run, std::string_view runText) {
    const auto places = Places(run);
    Json dead = Json::array();
    for (const YearEndProgress::Dead& human : progress.dead) {
        const BasicEntityInfo& card = human.card;
        dead.push_back({{"ID", card.ID}, {"x", card.x}, {"y", card.y}, {"z", card.z},
                        {"MaxAttack", card.MaxAttack}, {"MaxHp", card.MaxHp}, {"starved", human.starved}});
    }
    std::string_view stage;
    for (const auto& [value, name] : kStageNames) {
        if (value == progress.stage) {
            stage = name;
        }
    }
    return Json{{"run", Fingerprint(runText)},
                {"year", progress.year},
                {"stage", stage},
                {"toFeed", PlacesOf(progress.toFeed, places)},
                {"eatenUp", PlacesOf(progress.eatenUp, places)},
                {"dead", std::move(dead)}}
        .dump();
}

engine::Result<YearEndProgress> ReadYearEndProgress(std::string_view text, const User& run, std::string_view runText) {
    const Json stored = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (stored.is_discarded() || !stored.is_object()) {
        return Failure("the text is not a JSON object");
    }
    if (!stored.contains("run") || !stored["run"].is_string() || stored["run"].get<std::string>() != Fingerprint(runText)) {
        return Failure("it was saved beside another run").AtField("run");
    }
    YearEndProgress progress;
    const std::optional<int> year = stored.contains("year") ? IntOf(stored["year"]) : std::nullopt;
    if (!year || *year != run.year) {
        return Failure("not the run's year").AtField("year");
    }
    progress.year = *year;
    const Json* stage = stored.contains("stage") && stored["stage"].is_string() ? &stored["stage"] : nullptr;
    bool known = false;
    for (const auto& [value, name] : kStageNames) {
        if (stage != nullptr && stage->get<std::string>() == name) {
            progress.stage = value;
            known = true;
        }
    }
    if (!known) {
        return Failure("not feeding, deciding, startingYear or inYear").AtField("stage");
    }
    progress.toFeed = TRY(RecordsAt(stored.value("toFeed", Json::array()), "toFeed", run));
    progress.eatenUp = TRY(RecordsAt(stored.value("eatenUp", Json::array()), "eatenUp", run));
    progress.dead = TRY(DeadOf(stored.value("dead", Json::array())));
    return progress;
}
