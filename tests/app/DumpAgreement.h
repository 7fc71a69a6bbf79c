#pragma once

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

/// Two state dumps of one script, played by mouse and by touch, agree when they hold the same things;
/// positions may differ by what the mouse's whole window points round away (under a hundredth of a
/// unit). Stored texts are compared as the JSON they hold. The card panel is left out: it explains the
/// card a released mouse rests on, and a lifted finger rests on none.
inline void ExpectDumpsAgree(const nlohmann::json& a, const nlohmann::json& b, const std::string& where) {
    if (where.find("/texts/CardInfoView.") != std::string::npos) {
        return;
    }
    if (a.is_string() && b.is_string() && where.find("/stored/") != std::string::npos) {
        ExpectDumpsAgree(nlohmann::json::parse(a.get<std::string>()), nlohmann::json::parse(b.get<std::string>()),
                         where + "(text)");
    } else if (a.is_number_float() || b.is_number_float()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 0.01) << where;
    } else if (a.is_structured() && a.type() == b.type() && a.size() == b.size()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (a.is_object()) {
                ExpectDumpsAgree(*it, b.at(it.key()), where + "/" + it.key());
            } else {
                const auto index = static_cast<std::size_t>(std::distance(a.begin(), it));
                ExpectDumpsAgree(*it, b[index], where + "/" + std::to_string(index));
            }
        }
    } else {
        EXPECT_EQ(a, b) << where;
    }
}
