// Reading the deployment settings file.

#include "services/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

std::vector<std::string> Messages(const std::vector<engine::Failure>& problems) {
    std::vector<std::string> messages;
    for (const engine::Failure& problem : problems) {
        messages.push_back(problem.Message());
    }
    return messages;
}

bool Mentions(const std::vector<engine::Failure>& problems, const std::string& text) {
    return std::ranges::any_of(Messages(problems),
                               [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(DeploymentSettingsTest, AFullFileSetsEveryValue) {
    const DeploymentRead read = ParseDeploymentSettings(R"({
        "advertising": {
            "service": "stand-in",
            "mediaId": 1009434,
            "mediaName": "修仙卡牌",
            "mediaKey": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
            "channel": "example-store",
            "standIn": {"outcome": "load-error", "initSeconds": 2, "loadSeconds": 0.1, "videoSeconds": 5,
                        "closeAfterSeconds": 1.5, "lingerSeconds": 0, "errorCode": 40001, "errorMessage": null}
        },
        "account": {"clientId": "abcdefghijklmnopqr", "clientToken": "0123456789abcdefghijABCDEFGHIJ0123456789", "channel": 3,
                    "standIn": {"complianceCode": 1050, "loginError": "网络错误"}}
    })",
                                                        "deploy.json");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().Message();
    const DeploymentSettings& s = read.settings;
    EXPECT_EQ(s.source, "deploy.json");
    EXPECT_EQ(s.adService, AdServiceChoice::StandIn);
    EXPECT_EQ(s.advertising.mediaId, 1009434);
    EXPECT_EQ(s.advertising.mediaName, "修仙卡牌");
    EXPECT_EQ(s.advertising.mediaKey.Length(), 64u);
    EXPECT_EQ(s.advertising.channel, "example-store");
    EXPECT_EQ(s.accountClientId.Reveal(), "abcdefghijklmnopqr");
    EXPECT_EQ(s.accountClientToken.Length(), 40u);
    EXPECT_EQ(s.accountChannel, 3);
    EXPECT_EQ(s.accountStandIn.complianceCode, 1050);
    EXPECT_EQ(s.accountStandIn.loginError, "网络错误");
    EXPECT_EQ(s.standIn.outcome, StandInAdOutcome::LoadError);
    EXPECT_FLOAT_EQ(s.standIn.initSeconds, 2);
    EXPECT_FLOAT_EQ(s.standIn.closeAfterSeconds, 1.5f);
    EXPECT_EQ(s.standIn.errorCode, 40001);
    EXPECT_FALSE(s.standIn.errorMessage.has_value());
}

TEST(DeploymentSettingsTest, AbsentFieldsKeepTheTestValues) {
    const DeploymentRead read =
        ParseDeploymentSettings(R"({"advertising": {"standIn": {"outcome": "closed-early"}}})", "d.json");
    ASSERT_TRUE(read.problems.empty());
    EXPECT_EQ(read.settings.standIn.outcome, StandInAdOutcome::ClosedEarly);
    EXPECT_EQ(read.settings.advertising.mediaKey, StandInDeployment().advertising.mediaKey);
    EXPECT_EQ(read.settings.accountClientId, StandInDeployment().accountClientId);
    EXPECT_EQ(read.settings.accountChannel, 2) << "the account channel unless told otherwise";
}

TEST(DeploymentSettingsTest, BadFieldsAreNamedWithoutTheirValuesAndNothingOfTheFileIsUsed) {
    const DeploymentRead read = ParseDeploymentSettings(R"({
        "advertising": {"mediaId": "1009434", "mediaKey": 12345, "mediakey": "secret-value-123",
                        "standIn": {"outcome": "maybe", "videoSeconds": -1}},
        "account": {"clientId": false},
        "extra": 1
    })",
                                                        "deploy.json");
    for (const char* expected : {"deploy.json: advertising.mediaId: must be a whole number",
                                 "deploy.json: advertising.mediaKey: must be a text",
                                 "deploy.json: advertising: holds a key that is not a setting",
                                 "deploy.json: advertising.standIn.outcome: must be one of",
                                 "deploy.json: advertising.standIn.videoSeconds: must be a number of seconds",
                                 "deploy.json: account.clientId: must be a text",
                                 "deploy.json: the file: holds a key that is not a setting"}) {
        EXPECT_TRUE(Mentions(read.problems, expected)) << expected;
    }
    EXPECT_FALSE(Mentions(read.problems, "secret-value-123"));
    EXPECT_FALSE(Mentions(read.problems, "mediakey")) << "a key that is no setting is not named";
    EXPECT_FALSE(Mentions(read.problems, "12345"));
    EXPECT_EQ(read.settings.source, StandInDeployment().source);
    EXPECT_EQ(read.settings.standIn.outcome, StandInAdOutcome::Reward);
}

TEST(DeploymentSettingsTest, NumbersThatDoNotFitTheirFieldAreRefusedNotWrapped) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"({"advertising": {"standIn": {"errorCode": 4294967297}}})",
              "d.json: advertising.standIn.errorCode: must be a whole number in the 32-bit range"},
             {R"({"account": {"channel": 18446744073709551615}})",
              "d.json: account.channel: must be a whole number in the 32-bit range"},
             {R"({"account": {"standIn": {"complianceCode": -2147483649}}})",
              "d.json: account.standIn.complianceCode: must be a whole number in the 32-bit range"},
             {R"({"advertising": {"mediaId": 9223372036854775808}})",
              "d.json: advertising.mediaId: must be a whole number from 0 to 9223372036854775807"},
             {R"({"advertising": {"mediaId": -1}})",
              "d.json: advertising.mediaId: must be a whole number from 0 to 9223372036854775807"},
             {R"({"advertising": {"standIn": {"videoSeconds": 1e300}}})",
              "d.json: advertising.standIn.videoSeconds: must be a number of seconds from 0 to 86400"},
             {R"({"advertising": {"standIn": {"initSeconds": 86400.5}}})",
              "d.json: advertising.standIn.initSeconds: must be a number of seconds from 0 to 86400"},
         }) {
        const DeploymentRead read = ParseDeploymentSettings(c.text, "d.json");
        EXPECT_EQ(Messages(read.problems), std::vector<std::string>{c.problem}) << c.text;
        EXPECT_EQ(read.settings, StandInDeployment()) << c.text;
    }
}

TEST(DeploymentSettingsTest, NumbersAtTheEdgesOfTheirRangeAreReadExactly) {
    const DeploymentRead read = ParseDeploymentSettings(R"({
        "advertising": {"mediaId": 9223372036854775807, "standIn": {"errorCode": -2147483648, "videoSeconds": 86400}},
        "account": {"channel": 2147483647}
    })",
                                                        "d.json");
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().Message();
    EXPECT_EQ(read.settings.advertising.mediaId, 9223372036854775807);
    EXPECT_EQ(read.settings.standIn.errorCode, -2147483648);
    EXPECT_EQ(read.settings.standIn.videoSeconds, 86400.0f);
    EXPECT_EQ(read.settings.accountChannel, 2147483647);
}

// A secret pasted as a key (or as a misspelt setting's name) must not reach a log the player sends.
TEST(DeploymentSettingsTest, AKeyThatIsNoSettingIsNotNamedOnlyItsSection) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const std::string reason(kUnknownKeyReason);
    for (const Case& c : std::initializer_list<Case>{
             {R"({"": 1})", "d.json: the file: "},
             {R"({"advertising": {"": 1}})", "d.json: advertising: "},
             {R"({"advertising": {"standIn": {"sk-live-0123456789": 1}}})", "d.json: advertising.standIn: "},
             {R"({"advertising.mediaId": 1})", "d.json: the file: "},
             {R"({"账号": 1})", "d.json: the file: "},
         }) {
        EXPECT_EQ(Messages(ParseDeploymentSettings(c.text, "d.json").problems),
                  std::vector<std::string>{c.problem + reason})
            << c.text;
    }
}

// Covers three different failures: text that does not parse, valid JSON whose top level is an
// array, and a section that holds a number where an object is needed. The messages still begin
// with the file name.
TEST(DeploymentSettingsTest, TextThatIsNotAnObjectIsReported) {
    for (const char* text : {"not json", "[1, 2]", R"({"advertising": 3})"}) {
        const DeploymentRead read = ParseDeploymentSettings(text, "deploy.json");
        EXPECT_FALSE(read.problems.empty()) << text;
        EXPECT_TRUE(Mentions(read.problems, "deploy.json: ")) << text;
    }
}

} // namespace
