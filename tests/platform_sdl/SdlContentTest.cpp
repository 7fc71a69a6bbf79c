/*
 * Writes files into a temporary content folder and reads them back through the resource reader,
 * checking which paths give bytes and which give nothing.
 */
#include "HeadlessSdl.h"

namespace engine {
namespace {

class SdlContentTest : public HeadlessSdl {};

TEST_F(SdlContentTest, ReadsWholeFilesByResourcePathAndRefusesNamesOutsideTheFolder) {
    std::filesystem::create_directories(contentRoot / "tables");
    std::filesystem::create_directories(contentRoot / "sound/bgm.ogg"); // a folder is not a clip
    std::string big(200'000, 'x');
    // A zero byte in the middle shows that the length comes from the file and not from a
    // terminator.
    big[123'456] = '\0';
    WriteFile("tables/Item.csv", "ID,name\n1,石头\n");
    WriteFile("tables/empty.csv", "");
    WriteFile("sound/bgm.wav", "RIFF");
    WriteFile("art/big.bin", big);
    const std::string outside = contentRoot.filename().string() + ".txt";
    std::ofstream(contentRoot.parent_path() / outside) << "outside";
    // Both upward paths lead to a file that exists, so an empty result means refusal rather than
    // absence.
    const std::string up = "../" + outside;
    const std::string upAndBack = "tables/../../" + outside;
    constexpr std::string_view kClips[] = {".ogg", ".wav"};

    const struct {
        std::string_view path;
        std::span<const std::string_view> extensions;
        std::optional<std::string> expected;
    } cases[] = {
        {"tables/Item.csv", {}, "ID,name\n1,石头\n"},
        {"tables/empty.csv", {}, ""},
        {"art/big.bin", {}, big},
        {"sound/bgm", kClips, "RIFF"}, // the folder bgm.ogg is passed over
        {"sound/none", kClips, std::nullopt},
        {"tables", {}, std::nullopt},
        {up, {}, std::nullopt},
        {upAndBack, {}, std::nullopt},
        {"/etc/hostname", {}, std::nullopt},
        {"tables\\Item.csv", {}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The optional keeps an empty file, an empty string, apart from a path that cannot be
        // read.
        EXPECT_EQ(resources.Read(c.path, c.extensions), c.expected) << c.path;
    }
    // This file lies beside the content folder, not in it, so it is removed separately.
    std::filesystem::remove(contentRoot.parent_path() / outside);
}

} // namespace
} // namespace engine
