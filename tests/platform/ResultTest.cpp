#include "platform/Result.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Failure;
using engine::Result;

struct WhereCase {
    const char* name;
    Failure failure;
    const char* message;
};

void PrintTo(const WhereCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureMessage : public testing::TestWithParam<WhereCase> {};

TEST_P(FailureMessage, GivesTheKnownPartsInTheFormsTheGamePrints) {
    EXPECT_EQ(GetParam().failure.Message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FailureMessage,
    testing::Values(WhereCase{"Cell", Failure("missing column").In("Item.csv").AtRow(1).AtField("value2"),
                              "Item.csv:1:value2: missing column"},
                    WhereCase{"WholeSheet", Failure("cannot read the file").In("Bag.csv").AtRow(0).AtField(""),
                              "Bag.csv:0:: cannot read the file"},
                    WhereCase{"ScriptLine", Failure("unknown command 'jump'").In("play.txt").AtRow(3),
                              "play.txt:3: unknown command 'jump'"},
                    WhereCase{"LineOfNoFile", Failure("the save failed").AtRow(2), "line 2: the save failed"},
                    WhereCase{"Section", Failure("must be an object").In("deploy.json").AtField("advertising"),
                              "deploy.json: advertising: must be an object"},
                    WhereCase{"File", Failure("cannot be read").In("/tmp/run.json"), "/tmp/run.json: cannot be read"},
                    WhereCase{"Member", Failure("not a list").AtField("dead"), "dead: not a list"},
                    WhereCase{"ReasonAlone", Failure("database or disk is full"), "database or disk is full"}),
    testing_cases::ByLabel());

Result<int> Digit(char c) {
    if (c < '0' || c > '9') {
        return Failure("not a digit").AtField(std::string(1, c));
    }
    return c - '0';
}

Result<void> Even(int n) {
    if (n % 2 != 0) {
        return Failure(std::to_string(n) + " is odd");
    }
    return {};
}

/// The digits as a number, each of them even; `read` counts the digits looked at.
Result<int> EvenNumber(const std::string& text, int& read) {
    int number = 0;
    for (const char c : text) {
        const int digit = TRY(Digit(c));
        ++read;
        TRY(Even(digit));
        number = number * 10 + digit;
    }
    return number;
}

TEST(Try, GivesTheValueOrReturnsAtOnceWithTheFailureUnchanged) {
    int read = 0;
    const Result<int> whole = EvenNumber("2048", read);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, 2048);
    EXPECT_EQ(read, 4);

    read = 0;
    const Result<int> notDigit = EvenNumber("24x8", read);
    ASSERT_FALSE(notDigit);
    EXPECT_EQ(notDigit.Error().Message(), "x: not a digit");
    EXPECT_EQ(read, 2) << "nothing after the failure runs";

    read = 0;
    const Result<int> odd = EvenNumber("2468135", read);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.Error().Message(), "1 is odd");
    EXPECT_EQ(read, 5);
}

Result<std::unique_ptr<int>> Boxed(int n) {
    return std::make_unique<int>(n);
}

Result<int> Unboxed(int n) {
    const std::unique_ptr<int> box = TRY(Boxed(n));
    return *box;
}

TEST(Try, MovesAValueThatCannotBeCopied) {
    EXPECT_EQ(*Unboxed(7), 7);
}

} // namespace
