// The deployment settings reader: any text is read or refused field by field. A refusal is made of the
// file's name, the path of a field the text holds and one of the reader's own reasons, so no value (some
// are secrets) is ever quoted, and a refused file leaves every test value in place. A file read without
// a problem gives each field it holds exactly the value it says, within the field's range.

#include "services/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr std::string_view kFile = "fuzz.json";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

/// A key as the reader's messages must name it: plainly when it reads unmistakably in a dotted path,
/// otherwise (empty, a dot, a quote, a backslash, a control character, spaces at its ends) as a JSON
/// string, so that every key, even "", can be told from its neighbours.
std::string Named(const std::string& key) {
    const bool plain =
        !key.empty() && key.front() != ' ' && key.back() != ' ' && key.find_first_of(".\"\\") == std::string::npos &&
        std::none_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return plain ? key : Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Every dotted path of the text's objects ("advertising.standIn.outcome").
void CollectPaths(const Json& value, const std::string& path, std::set<std::string>& paths) {
    if (!value.is_object()) {
        return;
    }
    for (const auto& [key, nested] : value.items()) {
        const std::string inner = path.empty() ? Named(key) : path + "." + Named(key);
        paths.insert(inner);
        CollectPaths(nested, inner, paths);
    }
}

void CheckProblem(std::string_view problem, const std::set<std::string>& paths) {
    static constexpr std::string_view kReasons[] = {
        kUnknownKeyReason,
        "must be a text",
        "must be a text or null",
        "must be an object",
        "must be one of \"stand-in\", \"platform\"",
        "must be one of \"reward\", \"closed-early\", \"load-error\", \"never-initialises\"",
        "must be a whole number from 0 to 9223372036854775807",
        "must be a whole number in the 32-bit range",
        "must be a number of seconds from 0 to 86400"};
    const std::string prefix = std::string(kFile) + ": ";
    if (!problem.starts_with(prefix)) {
        Fail("a problem does not name the file: " + std::string(problem));
    }
    problem.remove_prefix(prefix.size());
    for (std::string_view reason : kReasons) {
        if (problem.size() >= reason.size() + 2 && problem.ends_with(reason) &&
            problem.substr(problem.size() - reason.size() - 2, 2) == ": ") {
            const std::string where(problem.substr(0, problem.size() - reason.size() - 2));
            if (where == "the file" || paths.contains(where)) {
                return;
            }
        }
    }
    Fail("a problem is not a field of the text with a reason of the reader's own: " + std::string(problem));
}

/// For each field, whether the settings hold exactly the value the text gives it.
using Holds = std::function<bool(const Json&, const DeploymentSettings&)>;

const std::map<std::string, Holds>& FieldChecks() {
    const auto text = [](auto get) {
        return Holds(
            [get](const Json& value, const DeploymentSettings& s) { return value.get<std::string>() == get(s); });
    };
    const auto number = [](auto get) {
        // Compared as written: the library's own comparison takes 2^64 - 1 for -1.
        return Holds(
            [get](const Json& value, const DeploymentSettings& s) { return value.dump() == std::to_string(get(s)); });
    };
    const auto seconds = [](auto get) {
        return Holds([get](const Json& value, const DeploymentSettings& s) {
            const float read = get(s);
            return std::isfinite(read) && read >= 0 && read == static_cast<float>(value.get<double>());
        });
    };
    const auto optionalText = [](auto get) {
        return Holds([get](const Json& value, const DeploymentSettings& s) {
            const std::optional<std::string>& read = get(s);
            return value.is_null() ? !read.has_value() : read == value.get<std::string>();
        });
    };
    static const std::map<std::string, Holds> checks = {
        {"/advertising/mediaId", number([](const DeploymentSettings& s) { return s.advertising.mediaId; })},
        {"/advertising/mediaName", text([](const DeploymentSettings& s) { return s.advertising.mediaName; })},
        {"/advertising/mediaKey", text([](const DeploymentSettings& s) { return s.advertising.mediaKey.Reveal(); })},
        {"/advertising/channel", text([](const DeploymentSettings& s) { return s.advertising.channel; })},
        {"/advertising/standIn/initSeconds",
         seconds([](const DeploymentSettings& s) { return s.standIn.initSeconds; })},
        {"/advertising/standIn/loadSeconds",
         seconds([](const DeploymentSettings& s) { return s.standIn.loadSeconds; })},
        {"/advertising/standIn/videoSeconds",
         seconds([](const DeploymentSettings& s) { return s.standIn.videoSeconds; })},
        {"/advertising/standIn/closeAfterSeconds",
         seconds([](const DeploymentSettings& s) { return s.standIn.closeAfterSeconds; })},
        {"/advertising/standIn/lingerSeconds",
         seconds([](const DeploymentSettings& s) { return s.standIn.lingerSeconds; })},
        {"/advertising/standIn/errorCode", number([](const DeploymentSettings& s) { return s.standIn.errorCode; })},
        {"/advertising/standIn/errorMessage",
         optionalText([](const DeploymentSettings& s) { return s.standIn.errorMessage; })},
        {"/account/clientId", text([](const DeploymentSettings& s) { return s.accountClientId.Reveal(); })},
        {"/account/clientToken", text([](const DeploymentSettings& s) { return s.accountClientToken.Reveal(); })},
        {"/account/channel", number([](const DeploymentSettings& s) { return s.accountChannel; })},
        {"/account/standIn/complianceCode",
         number([](const DeploymentSettings& s) { return s.accountStandIn.complianceCode; })},
        {"/account/standIn/loginError",
         optionalText([](const DeploymentSettings& s) { return s.accountStandIn.loginError; })},
    };
    return checks;
}

void CheckFieldsRead(const Json& root, const DeploymentSettings& settings) {
    if (settings.source != kFile) {
        Fail("a file read without problems does not name itself as the source");
    }
    for (const auto& [pointer, holds] : FieldChecks()) {
        const Json::json_pointer at(pointer);
        if (root.contains(at) && !holds(root.at(at), settings)) {
            Fail(pointer + " does not hold the value the text gives it: " + root.at(at).dump());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DeploymentRead read = ParseDeploymentSettings(text, kFile);
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        if (read.problems.size() != 1 ||
            read.problems.front().Message() != std::string(kFile) + ": is not valid JSON") {
            Fail("text that is not JSON is not refused as such");
        }
    } else {
        std::set<std::string> paths;
        CollectPaths(root, "", paths);
        for (const engine::Failure& problem : read.problems) {
            CheckProblem(problem.Message(), paths);
        }
    }
    if (!read.problems.empty() && !(read.settings == StandInDeployment())) {
        Fail("something of a refused file was used");
    }
    if (read.problems.empty()) {
        CheckFieldsRead(root, read.settings);
    }
    return 0;
}
