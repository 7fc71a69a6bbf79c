// The table loader and the content checker. An input is one sheet: its first byte picks which, the rest
// is the sheet's text, and the other eleven are the shipped ones, so that the cross-checks between
// sheets see a mostly sound table set. Every text loads or is refused with its problems, and the
// checker and the game agree on whether the tables are fit to play.

#include "data/ContentCheck.h"
#include "data/DataManager.h"
#include "platform/Resources.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr std::array<std::string_view, 12> kSheets = {"Bag",      "BagPrice", "Compose", "Compose1",
                                                      "Compose2", "Compose3", "Fight",   "Item",
                                                      "ItemType", "Output",   "Task1",   "Year"};

class FuzzedContent final : public engine::ResourceProvider {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::optional<std::string> Read(std::string_view path, std::span<const std::string_view> = {}) const override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

FuzzedContent ShippedTables() {
    const engine::FileResources shipped(XIANXIA_CONTENT_DIR);
    FuzzedContent content;
    for (const std::string_view sheet : kSheets) {
        const std::string path = "tables/" + std::string(sheet) + ".csv";
        std::optional<std::string> text = shipped.Read(path);
        if (!text) {
            std::fprintf(stderr, "the shipped %s is missing\n", path.c_str());
            std::abort();
        }
        content.files[path] = std::move(*text);
    }
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const FuzzedContent shipped = ShippedTables();
    FuzzedContent content = shipped;
    const std::string path = "tables/" + std::string(kSheets[data[0] % kSheets.size()]) + ".csv";
    content.files[path].assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<ContentProblem> problems = CheckContent(content);
    DataManager game;
    const engine::Result<void> loaded = game.LoadTables(content);
    if (!loaded.Ok() && problems.empty()) {
        std::fprintf(stderr, "the game refuses tables the checker passes: %s\n", loaded.Error().Message().c_str());
        std::abort();
    }
    return 0;
}
