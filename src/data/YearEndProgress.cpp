#include "data/YearEndProgress.h"

#include "data/SavedRunPlaces.h"

#include <nlohmann/json.hpp>

#include <array>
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
        for (const auto& [name, field] :
             {std::pair{"ID", &card.ID}, std::pair{"MaxAttack", &card.MaxAttack}, std::pair{"MaxHp", &card.MaxHp}}) {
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
    const auto places = RecordPlaces(run);
    Json dead = Json::array();
    for (const YearEndProgress::Dead& human : progress.dead) {
        const BasicEntityInfo& card = human.card;
        dead.push_back({{"ID", card.ID},
                        {"x", card.x},
                        {"y", card.y},
                        {"z", card.z},
                        {"MaxAttack", card.MaxAttack},
                        {"MaxHp", card.MaxHp},
                        {"starved", human.starved}});
    }
    std::string_view stage;
    for (const auto& [value, name] : kStageNames) {
        if (value == progress.stage) {
            stage = name;
        }
    }
    return Json{{"run", RunFingerprint(runText)},
                {"year", progress.year},
                {"stage", stage},
                {"toFeed", PlacesOf(progress.toFeed, places)},
                {"eatenUp", PlacesOf(progress.eatenUp, places)},
                {"dead", std::move(dead)}}
        .dump();
}

engine::Result<YearEndProgress> ReadYearEndProgress(std::string_view text, const User& run, std::string_view runText) {
    const Json stored = TRY(ReadBesideRunText(text, runText));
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
