#pragma once
// A parameterised test names each case after what its PrintTo writes, the case's own short label:
// the name ctest shows stays short and the same from build to build, and a failure says which case
// it was instead of the case's bytes. Each case type has a PrintTo beside it, and its
// INSTANTIATE_TEST_SUITE_P ends with `testing_cases::ByLabel()`.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_cases {

/// A label as a test name, which takes only letters, digits and underscores: a minus sign before a
/// number reads "minus", and any other run of characters becomes one underscore.
inline std::string TestName(const std::string& label) {
    std::string name;
    const auto gap = [&name] {
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    };
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto c = static_cast<unsigned char>(label[i]);
        const bool sign = c == '-' && (i == 0 || !std::isalnum(static_cast<unsigned char>(label[i - 1]))) &&
                          i + 1 < label.size() && std::isdigit(static_cast<unsigned char>(label[i + 1]));
        if (sign) {
            gap();
            name += "minus_";
        } else if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else {
            gap();
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

/// The name generator for INSTANTIATE_TEST_SUITE_P: each case by its label.
struct ByLabel {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return TestName(testing::PrintToString(info.param));
    }
};

} // namespace testing_cases
