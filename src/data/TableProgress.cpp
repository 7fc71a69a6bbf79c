#include "data/TableProgress.h"

#include "data/SavedRunPlaces.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;
using Failure = engine::Failure;

Json Member(const Json& entry, const char* name) {
    return entry.contains(name) ? entry[name] : Json();
}

engine::Result<TableProgress::Pack> PackOf(const Json& entry, const std::string& where, const User& run) {
    if (!entry.is_object()) {
        return Failure("not an object").AtField(where);
    }
    TableProgress::Pack pack;
    const std::optional<int> index = IntOf(Member(entry, "pack"));
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= run.bagInfos.size()) {
        return Failure("no such pack in the run").AtField(where + ".pack");
    }
    pack.pack = run.bagInfos[static_cast<std::size_t>(*index)];
    const Json rows = Member(entry, "rows");
    if (!rows.is_array()) {
        return Failure("not a list").AtField(where + ".rows");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<int> row = IntOf(rows[i]);
        if (!row) {
            return Failure("not a whole number").AtField(where + ".rows[" + std::to_string(i) + "]");
        }
        pack.rows.push_back(*row);
    }
    const Json opened = Member(entry, "opened");
    if (!opened.is_boolean()) {
        return Failure("not true or false").AtField(where + ".opened");
    }
    pack.opened = opened.get<bool>();
    const std::optional<int> dealt = IntOf(Member(entry, "dealt"));
    if (!dealt || *dealt < 0 || static_cast<std::size_t>(*dealt) > pack.rows.size() || (*dealt > 0 && !pack.opened)) {
        return Failure("not a count of the pack's cards dealt").AtField(where + ".dealt");
    }
    pack.dealt = static_cast<std::size_t>(*dealt);
    return pack;
}

engine::Result<TableProgress::Craft> CraftOf(const Json& entry, const std::string& where, const User& run) {
    if (!entry.is_object()) {
        return Failure("not an object").AtField(where);
    }
    TableProgress::Craft craft;
    const std::vector<std::shared_ptr<BasicEntityInfo>> top =
        TRY(RecordsAt(Json::array({Member(entry, "top")}), where + ".top", run));
    craft.top = top.front();
    const std::optional<int> row = IntOf(Member(entry, "row"));
    if (!row) {
        return Failure("not a whole number").AtField(where + ".row");
    }
    craft.row = *row;
    const std::optional<float> total = FloatOf(Member(entry, "total"));
    if (!total || *total < 0) {
        return Failure("not a number of seconds").AtField(where + ".total");
    }
    craft.total = *total;
    const std::optional<float> left = FloatOf(Member(entry, "left"));
    if (!left || *left < 0 || *left > *total) {
        return Failure("not a number of seconds within the craft's").AtField(where + ".left");
    }
    craft.left = *left;
    return craft;
}

template <class Entry, class Read>
engine::Result<std::vector<Entry>> ListOf(const Json& stored, const char* member, Read read) {
    const Json list = stored.contains(member) ? stored[member] : Json::array();
    if (!list.is_array()) {
        return Failure("not a list").AtField(member);
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        entries.push_back(TRY(read(list[i], std::string(member) + "[" + std::to_string(i) + "]")));
    }
    return entries;
}

} // namespace

std::string ToSaveText(const TableProgress& progress, const User& run, std::string_view runText) {
    Json packs = Json::array();
    for (const TableProgress::Pack& pack : progress.packs) {
        const auto found = std::find(run.bagInfos.begin(), run.bagInfos.end(), pack.pack);
        if (found != run.bagInfos.end()) {
            packs.push_back({{"pack", found - run.bagInfos.begin()},
                             {"rows", pack.rows},
                             {"opened", pack.opened},
                             {"dealt", pack.dealt}});
        }
    }
    const auto places = RecordPlaces(run);
    Json crafts = Json::array();
    for (const TableProgress::Craft& craft : progress.crafts) {
        if (const auto found = places.find(craft.top.get()); found != places.end()) {
            crafts.push_back(
                {{"top", found->second}, {"row", craft.row}, {"total", craft.total}, {"left", craft.left}});
        }
    }
    return Json{{"run", RunFingerprint(runText)}, {"packs", std::move(packs)}, {"crafts", std::move(crafts)}}.dump();
}

engine::Result<TableProgress> ReadTableProgress(std::string_view text, const User& run, std::string_view runText) {
    const Json stored = TRY(ReadBesideRunText(text, runText));
    TableProgress progress;
    progress.packs = TRY(ListOf<TableProgress::Pack>(
        stored, "packs", [&run](const Json& entry, const std::string& where) { return PackOf(entry, where, run); }));
    progress.crafts = TRY(ListOf<TableProgress::Craft>(
        stored, "crafts", [&run](const Json& entry, const std::string& where) { return CraftOf(entry, where, run); }));
    return progress;
}
