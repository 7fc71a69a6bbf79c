#pragma once

#include "data/DataManager.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

/// Content tables held in memory, read from a fixture folder and then edited by a test.
class MemoryContent final : public engine::ResourceProvider {
public:
    static MemoryContent FromFixture(const std::string& folder = "tables_min") {
        MemoryContent content;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(XIANXIA_TEST_FIXTURES) / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            content._files["tables/" + entry.path().filename().string()] = text.str();
        }
        return content;
    }

    std::string& Sheet(const std::string& sheet) { return _files.at("tables/" + sheet + ".csv"); }

    /// Replaces the one occurrence of `from` in the sheet; the test fails if there is none.
    MemoryContent& Replace(const std::string& sheet, const std::string& from, const std::string& to) {
        std::string& text = Sheet(sheet);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << sheet << " has no " << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        return *this;
    }
    MemoryContent& AppendRow(const std::string& sheet, const std::string& row) {
        Sheet(sheet) += row + "\n";
        return *this;
    }
    MemoryContent& RemoveSheet(const std::string& sheet) {
        _files.erase("tables/" + sheet + ".csv");
        return *this;
    }

    std::optional<std::string> Read(std::string_view path, std::span<const std::string_view> = {}) const override {
        const auto found = _files.find(std::string(path));
        return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    std::map<std::string, std::string> _files;
};

/// A DataManager with the given tables loaded; the test fails when they do not load.
inline void LoadInto(DataManager& data, const MemoryContent& content = MemoryContent::FromFixture()) {
    const engine::Result<void> result = data.LoadTables(content);
    ASSERT_TRUE(result.Ok()) << result.Error().Message();
}
