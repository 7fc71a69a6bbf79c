#include "data/SaveJson.h"

#include "data/SavedRunRanges.h"
#include "platform/DecimalText.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <set>
#include <vector>

namespace {

// Ordered so that writing keeps field order and reading keeps the order of the `bagtimes` keys.
using Json = nlohmann::ordered_json;

// Each record's fields listed once, in stored order; the writer and the reader both walk this list.
// A stored text without a required member is no record of a run (`{}` would give year 0 and no
// table); every text the game has written holds them all.
constexpr bool kRequired = true;
constexpr bool kOptional = false;
// Each record's fields listed once, in stored order; the writer and the reader both walk this list.
template <class T, class Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

template <RecordOf<BasicEntityInfo> Info, class Visit>
void VisitFields(Info& info, Visit&& visit) {
    visit("x", info.x, kOptional);
    visit("y", info.y, kOptional);
    visit("z", info.z, kOptional);
    visit("ID", info.ID, kRequired);
    visit("MaxHp", info.MaxHp, kOptional);
    visit("Hp", info.Hp, kOptional);
    visit("MaxAttack", info.MaxAttack, kOptional);
    visit("Attack", info.Attack, kOptional);
    visit("overTime", info.overTime, kOptional);
}

template <RecordOf<BagInfo> Info, class Visit>
void VisitFields(Info& info, Visit&& visit) {
    visit("x", info.x, kOptional);
    visit("y", info.y, kOptional);
    visit("z", info.z, kOptional);
    visit("ID", info.ID, kRequired);
}

template <RecordOf<User> Run, class Visit>
void VisitFields(Run& user, Visit&& visit) {
    visit("good1", user.good1, kOptional);
    visit("good2", user.good2, kOptional);
    visit("good3", user.good3, kRequired);
    visit("basicEntityInfos", user.basicEntityInfos, kRequired);
    visit("bagInfos", user.bagInfos, kOptional);
    visit("year", user.year, kRequired);
    visit("MaxhumanID", user.MaxhumanID, kOptional);
    visit("yearTime", user.yearTime, kOptional);
    visit("nowYearAllTime", user.nowYearAllTime, kOptional);
    visit("nowTaskid", user.nowTaskid, kOptional);
    visit("isfirst", user.isfirst, kOptional);
    visit("overTaskid", user.overTaskid, kOptional);
    visit("getTaskid", user.getTaskid, kOptional);
    visit("peifang", user.peifang, kOptional);
    visit("bagtimes", user.bagtimes, kOptional);
}

template <RecordOf<AllPeifang> Recipes, class Visit>
void VisitFields(Recipes& recipes, Visit&& visit) {
    visit("peifang", recipes.peifang, kRequired);
}

template <class T>
concept SavedRecord = requires(const T& record) {
    VisitFields(record, [](const char*, const auto&, bool) {});
};

using PurchaseCounts = InsertionOrderedMap<std::string, int>;

/// Writes a record's stored text straight into one string reserved up front: the very bytes that
/// nlohmann's dump() gives for the ordered_json of the record (saved runs must not change by a byte),
/// without building that tree of copies first.
class TextWriter {
public:
    explicit TextWriter(std::size_t expectedSize) { _text.reserve(expectedSize); }
    // Moves the text out, so the writer is finished after this call.
    std::string Take() { return std::move(_text); }

    void Write(int value) {
        char digits[16];
        // The longest 32-bit value, -2147483648, takes 11 characters, so the buffer cannot run
        // out.
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        _text.append(digits, static_cast<std::size_t>(written.ptr - digits));
    }
    void Write(bool value) { _text += value ? "true" : "false"; }

    void Write(float value) {
        // A card flung to infinity must not make the whole saved run unreadable; it comes back at 0.
        if (!std::isfinite(value)) {
            value = 0;
        }
        // The shortest text of the float itself, so 0.1f is stored as 0.1 and not as 0.10000000149011612,
        // read as a double and written the way nlohmann writes every double ("2.0", "1e+20").
        const double widened = engine::WidenShortest(value);
        char number[64];
        const char* end = nlohmann::detail::to_chars(number, number + sizeof number, widened);
        _text.append(number, static_cast<std::size_t>(end - number));
    }

    void Write(const PurchaseCounts& counts) {
        _text += '{';
        const char* separator = "";
        for (const auto& [key, count] : counts) {
            _text += separator;
            separator = ",";
            _text += Json(key).dump(); // nlohmann's own escaping for a key a designer wrote
            _text += ':';
            Write(count);
        }
        _text += '}';
    }

    // Writes the object itself, with no trace of the sharing. The assert is gone in builds with
    // `NDEBUG`, so null entries must be kept out of the run beforehand.
    template <class T>
    void Write(const std::shared_ptr<T>& shared) {
        assert(shared != nullptr && "saved records hold no null entries");
        Write(*shared);
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        _text += '[';
        // Empty before the first entry and a comma from then on: three entries get two commas, an
        // empty list none.
        const char* separator = "";
        for (const T& entry : list) {
            _text += separator;
            separator = ",";
            Write(entry);
        }
        _text += ']';
    }

    template <SavedRecord Record>
    void Write(const Record& record) {
        _text += '{';
        const char* separator = "";
        VisitFields(record, [&](const char* name, const auto& field, bool) {
            _text += separator;
            separator = ",";
            _text += '"';
            _text += name;
            _text += "\":";
            Write(field);
        });
        _text += '}';
    }

private:
    std::string _text;
};

// Room for a card's record with long floats, so one reservation holds a whole table.
constexpr std::size_t kBytesPerCard = 128;
// Enough for the longest int, 11 characters, and its comma.
constexpr std::size_t kBytesPerNumber = 12;
// Covers what the estimate does not count, such as the plain fields, the member names and
// `bagtimes`.
constexpr std::size_t kBytesBesides = 1024;

// An estimate, not a limit: a longer text only makes the string reallocate. One group of 3 cards,
// 2 packs and 10 listed IDs give (2 + 3 + 1) * 128 + 10 * 12 + 1024 = 1912 bytes.
std::size_t ExpectedSize(const User& user) {
    std::size_t cards = user.bagInfos.size();
    for (const auto& group : user.basicEntityInfos) {
        cards += group->size() + 1;
    }
    const std::size_t numbers = user.overTaskid.size() + user.getTaskid.size() + user.peifang->size();
    return cards * kBytesPerCard + numbers * kBytesPerNumber + kBytesBesides;
}

template <class Record>
std::string WriteText(const Record& record, std::size_t expectedSize) {
    TextWriter writer(expectedSize);
    writer.Write(record);
    return writer.Take();
}

// Builds the path shown in fault messages: `bagInfos[2]` and `x` give `bagInfos[2].x`, while at
// the top level the name stands alone.
std::string Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

/// Reads fields from a parsed text and keeps the first fault, with the member path where it was.
class Reader {
public:
    std::optional<engine::Failure> failure;
    /// The first required member that is absent; said only when nothing else is wrong.
    std::string missing;

    bool Read(const Json& value, int& out, const std::string& path) {
        constexpr std::int64_t low = std::numeric_limits<int>::min();
        constexpr std::int64_t high = std::numeric_limits<int>::max();
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t{high}
                          : value.is_number_integer()
                              ? low <= value.get<std::int64_t>() && value.get<std::int64_t>() <= high
                              : false;
        if (!fits) {
            return Fail(path, "a 32-bit integer", value);
        }
        out = value.get<int>();
        return true;
    }

    bool Read(const Json& value, bool& out, const std::string& path) {
        if (!value.is_boolean()) {
            return Fail(path, "true or false", value);
        }
        out = value.get<bool>();
        return true;
    }

    bool Read(const Json& value, float& out, const std::string& path) {
        // Tested after narrowing: 1e300 is finite as a double but infinite as a float, so it is
        // refused. Whole numbers such as 3 are accepted.
        if (!value.is_number() || !std::isfinite(static_cast<float>(value.get<double>()))) {
            return Fail(path, "a number in the range of a float", value);
        }
        out = static_cast<float>(value.get<double>());
        return true;
    }

    bool Read(const Json& value, PurchaseCounts& out, const std::string& path) {
        if (!value.is_object()) {
            return Fail(path, "an object", value);
        }
        for (const auto& [key, member] : value.items()) {
            int count = 0;
            if (!Read(member, count, Member(path, key))) {
                return false;
            }
            // Adds to what `out` already holds; it starts empty because `ReadRecord` fills a newly
            // made record.
            out.Set(key, count);
        }
        return true;
    }

    template <class T>
    bool Read(const Json& value, std::shared_ptr<T>& out, const std::string& path) {
        // Each pointer gets a new object of its own, whose defaults stand for members the text
        // leaves out.
        out = std::make_shared<T>();
        return Read(value, *out, path);
    }

    template <class T>
    bool Read(const Json& value, std::vector<T>& out, const std::string& path) {
        if (!value.is_array()) {
            return Fail(path, "a list", value);
        }
        out.clear();
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The new entry is filled in place. After a fault it stays half read, which does no
            // harm because `ReadRecord` then hands out no record.
            if (!Read(value[i], out.emplace_back(), path + "[" + std::to_string(i) + "]")) {
                return false;
            }
        }
        return true;
    }

    template <SavedRecord Record>
    bool Read(const Json& value, Record& out, const std::string& path) {
        if (!value.is_object()) {
            return Fail(path.empty() ? "the text" : path, "an object", value);
        }
        bool ok = true;
        VisitFields(out, [&](const char* name, auto& field, bool required) {
            if (!ok) {
                return;
            }
            if (const auto member = value.find(name); member != value.end()) {
                ok = Read(*member, field, Member(path, name));
            } else if (required && missing.empty()) {
                missing = Member(path, name);
            }
        });
        return ok;
    }

private:
    bool Fail(const std::string& path, std::string_view expected, const Json& found) {
        failure = engine::Failure("expected " + std::string(expected) + ", found " + found.type_name()).AtField(path);
        return false;
    }
};

template <class Record>
SaveTextRead<Record> ReadRecord(std::string_view text) {
    if (text.size() > kMaxSaveTextBytes) {
        return engine::Failure("the text is longer than " + std::to_string(kMaxSaveTextBytes) + " bytes");
    }
    // A member written twice would be read as its last value; which one the writer meant is unknown.
    std::vector<std::set<std::string, std::less<>>> openObjects;
    std::string duplicate;
    const Json::parser_callback_t noteKeys = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            openObjects.emplace_back();
        } else if (event == Event::object_end && !openObjects.empty()) {
            openObjects.pop_back();
        } else if (event == Event::key && !openObjects.empty() &&
                   !openObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    const Json parsed = Json::parse(text, noteKeys, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        return engine::Failure("the text is not valid JSON");
    }
    if (!duplicate.empty()) {
        return engine::Failure("member \"" + duplicate + "\" appears twice in one object");
    }
    Reader reader;
    auto record = std::make_shared<Record>();
    if (!reader.Read(parsed, *record, "")) {
        return *reader.failure;
    }
    if (!reader.missing.empty()) {
        return engine::Failure("missing (a saved run always has it)").AtField(reader.missing);
    }
    return record;
}

} // namespace

std::string ToSaveText(const User& user) {
    return WriteText(user, ExpectedSize(user));
}
std::string ToSaveText(const AllPeifang& recipes) {
    return WriteText(recipes, recipes.peifang->size() * kBytesPerNumber + kBytesBesides);
}

template <>
SaveTextRead<User> ReadSaveText<User>(std::string_view text) {
    std::shared_ptr<User> run = TRY(ReadRecord<User>(text));
    TRY(CheckSavedRanges(*run));
    return run;
}

template <>
SaveTextRead<AllPeifang> ReadSaveText<AllPeifang>(std::string_view text) {
    return ReadRecord<AllPeifang>(text);
}
