#include "services/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace {

using Json = nlohmann::json;

/// The longest time a stand-in setting takes; anything longer is a slip of the keyboard, and far
/// longer ones would not fit the timers' float at all.
constexpr int kMaxSeconds = 24 * 60 * 60;

/// The value as a `Number`, or nothing when it is no whole number or does not fit.
template <class Number>
std::optional<Number> WholeNumber(const Json& value) {
    // The parser keeps a positive number unsigned and a negative one signed; either may be too wide.
    if (value.is_number_unsigned() && std::in_range<Number>(value.get<std::uint64_t>())) {
        // The range test comes before the cast, so 3000000000 is refused for an int instead of
        // wrapping round.
        return static_cast<Number>(value.get<std::uint64_t>());
    }
    // The library counts unsigned numbers as integers too. They are excluded here so that one too
    // large for the branch above is not read again as signed.
    if (value.is_number_integer() && !value.is_number_unsigned() && std::in_range<Number>(value.get<std::int64_t>())) {
        return static_cast<Number>(value.get<std::int64_t>());
    }
    // Numbers written with a fraction or an exponent, such as 5.0 or 1e3, are parsed as floating
    // point and end here even when their value is whole.
    return std::nullopt;
}

/// Reads the fields of one section. Messages name the field and never quote its value, since some
/// fields are secrets.
class Section {
public:
    using Field = std::function<void(const Json&)>;

    /// `path` is the section's place in the file ("advertising.standIn"), empty for the whole file.
    Section(std::string_view file, std::string path, std::vector<engine::Failure>& problems)
        : _file(file), _path(std::move(path)), _problems(problems) {}

    void Read(const Json& object, const std::map<std::string, Field>& fields) {
        if (!object.is_object()) {
            _problems.push_back(engine::Failure("must be an object").In(std::string(_file)).AtField(SectionName()));
            return;
        }
        for (const auto& [key, value] : object.items()) {
            _key = key;
            const auto field = fields.find(key);
            if (field == fields.end()) {
                // A key that is no setting may be a secret pasted in the wrong place: never echoed.
                _problems.push_back(
                    engine::Failure(std::string(kUnknownKeyReason)).In(std::string(_file)).AtField(SectionName()));
            } else {
                field->second(value);
            }
        }
    }

    Field Text(std::string& out) {
        return [this, &out](const Json& value) {
            value.is_string() ? void(out = value.get<std::string>()) : Problem("must be a text");
        };
    }
    Field Secret(SecretText& out) {
        return [this, &out](const Json& value) {
            value.is_string() ? void(out = SecretText(value.get<std::string>())) : Problem("must be a text");
        };
    }
    Field Id(std::int64_t& out) {
        return [this, &out](const Json& value) {
            const std::optional<std::int64_t> id = WholeNumber<std::int64_t>(value);
            if (id.has_value() && *id >= 0) {
                out = *id;
            } else {
                Problem("must be a whole number from 0 to " + std::to_string(std::numeric_limits<std::int64_t>::max()));
            }
        };
    }
    Field Integer(int& out) {
        return [this, &out](const Json& value) {
            const std::optional<int> number = WholeNumber<int>(value);
            number ? void(out = *number) : Problem("must be a whole number in the 32-bit range");
        };
    }
    Field Seconds(float& out) {
        return [this, &out](const Json& value) {
            value.is_number() && value.get<double>() >= 0 && value.get<double>() <= kMaxSeconds
                ? void(out = value.get<float>())
                : Problem("must be a number of seconds from 0 to " + std::to_string(kMaxSeconds));
        };
    }
    /// `null` leaves the message out, as the service may.
    Field OptionalText(std::optional<std::string>& out) {
        return [this, &out](const Json& value) {
            if (value.is_null()) {
                out.reset();
            } else if (value.is_string()) {
                out = value.get<std::string>();
            } else {
                Problem("must be a text or null");
            }
        };
    }
    template <class Enum>
    Field Choice(Enum& out, std::function<std::optional<Enum>(std::string_view)> fromName, std::string_view choices) {
        return [this, &out, fromName, choices](const Json& value) {
            const std::optional<Enum> chosen = value.is_string() ? fromName(value.get<std::string>()) : std::nullopt;
            chosen ? void(out = *chosen) : Problem("must be one of " + std::string(choices));
        };
    }

private:
    std::string SectionName() const { return _path.empty() ? "the file" : _path; }
    /// Only known keys get here, so the name is one of the setting names, never a guess of the writer.
    void Problem(const std::string& reason) {
        _problems.push_back(
            engine::Failure(reason).In(std::string(_file)).AtField(_path.empty() ? _key : _path + "." + _key));
    }

    std::string_view _file;
    std::string _path;
    std::string _key;
    std::vector<engine::Failure>& _problems;
};

// The match is exact, case included: "Platform" gives nothing, which Choice reports as a problem.
std::optional<AdServiceChoice> AdServiceFromName(std::string_view name) {
    if (name == "stand-in") {
        return AdServiceChoice::StandIn;
    }
    if (name == "platform") {
        return AdServiceChoice::Platform;
    }
    return std::nullopt;
}

} // namespace

// Used both as the base that a file's values are laid over and as the whole result when the file
// has a problem. Fields not assigned here keep the initial values of DeploymentSettings.
DeploymentSettings StandInDeployment() {
    DeploymentSettings settings;
    settings.source = "the stand-in's test values";
    settings.advertising = {.mediaId = 0,
                            .mediaName = "修仙卡牌",
                            .mediaKey = SecretText("stand-in-test-media-key"),
                            .channel = "stand-in"};
    settings.accountClientId = SecretText("stand-in-client");
    settings.accountClientToken = SecretText("stand-in-client-token");
    return settings;
}

DeploymentRead ParseDeploymentSettings(std::string_view text, std::string_view fileName) {
    DeploymentRead read{StandInDeployment(), {}};
    DeploymentSettings& settings = read.settings;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        read.problems.push_back(engine::Failure("is not valid JSON").In(std::string(fileName)));
        return read;
    }
    std::vector<engine::Failure> problems;
    // Each section reads through its own Section, so a message names the whole path of the field.
    Section file(fileName, "", problems);
    Section advertising(fileName, "advertising", problems);
    Section standIn(fileName, "advertising.standIn", problems);
    Section account(fileName, "account", problems);
    Section accountStandIn(fileName, "account.standIn", problems);
    StandInAdSettings& s = settings.standIn;
    AdDeployment& ad = settings.advertising;
    file.Read(
        root,
        {
            {"advertising",
             [&](const Json& value) {
                 advertising.Read(
                     value,
                     {
                         {"service", advertising.Choice<AdServiceChoice>(settings.adService, AdServiceFromName,
                                                                         "\"stand-in\", \"platform\"")},
                         {"mediaId", advertising.Id(ad.mediaId)},
                         {"mediaName", advertising.Text(ad.mediaName)},
                         {"mediaKey", advertising.Secret(ad.mediaKey)},
                         {"channel", advertising.Text(ad.channel)},
                         {"standIn",
                          [&](const Json& nested) {
                              standIn.Read(
                                  nested,
                                  {
                                      {"outcome",
                                       standIn.Choice<StandInAdOutcome>(
                                           s.outcome, StandInAdOutcomeFromName,
                                           "\"reward\", \"closed-early\", \"load-error\", \"never-initialises\"")},
                                      {"initSeconds", standIn.Seconds(s.initSeconds)},
                                      {"loadSeconds", standIn.Seconds(s.loadSeconds)},
                                      {"videoSeconds", standIn.Seconds(s.videoSeconds)},
                                      {"closeAfterSeconds", standIn.Seconds(s.closeAfterSeconds)},
                                      {"lingerSeconds", standIn.Seconds(s.lingerSeconds)},
                                      {"errorCode", standIn.Integer(s.errorCode)},
                                      {"errorMessage", standIn.OptionalText(s.errorMessage)},
                                  });
                          }},
                     });
             }},
            {"account",
             [&](const Json& value) {
                 account.Read(value, {
                                         {"clientId", account.Secret(settings.accountClientId)},
                                         {"clientToken", account.Secret(settings.accountClientToken)},
                                         {"channel", account.Integer(settings.accountChannel)},
                                         {"standIn",
                                          [&](const Json& nested) {
                                              accountStandIn.Read(
                                                  nested,
                                                  {
                                                      {"complianceCode",
                                                       accountStandIn.Integer(settings.accountStandIn.complianceCode)},
                                                      {"loginError",
                                                       accountStandIn.OptionalText(settings.accountStandIn.loginError)},
                                                  });
                                          }},
                                     });
             }},
        });
    if (!problems.empty()) {
        return {StandInDeployment(), std::move(problems)};
    }
    settings.source = std::string(fileName);
    return read;
}
