#include "platform/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A resource path is relative and stays inside the content root; "..", absolute paths and empty
// pieces are refused so that a table or a saved text cannot name a file elsewhere.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::filesystem::path parsed{std::string(path)};
    for (const auto& piece : parsed) {
        if (piece == ".." || piece.empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

FileResources::FileResources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::filesystem::path FileResources::LocalPath(std::string_view resourcePath,
                                               std::span<const std::string_view> extensions) const {
    if (!IsSafeResourcePath(resourcePath)) {
        return {};
    }
    std::filesystem::path base = _root / std::string(resourcePath);
    std::error_code error;
    if (std::filesystem::is_regular_file(base, error)) {
        return base;
    }
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(extension);
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool FileResources::Exists(std::string_view resourcePath, std::span<const std::string_view> extensions) const {
    return !LocalPath(resourcePath, extensions).empty();
}

std::optional<std::string> FileResources::Read(std::string_view resourcePath,
                                               std::span<const std::string_view> extensions) const {
    std::filesystem::path path = LocalPath(resourcePath, extensions);
    if (path.empty()) {
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FindContentRoot(const std::filesystem::path& executablePath,
                                      const std::filesystem::path& explicitRoot) {
    if (!explicitRoot.empty()) {
        return explicitRoot;
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::weakly_canonical(executablePath, error).parent_path();
    for (int up = 0; up < 4 && !directory.empty(); ++up) {
        std::filesystem::path candidate = directory / "content";
        if (std::filesystem::is_directory(candidate / "tables", error)) {
            return candidate;
        }
        directory = directory.parent_path();
    }
    return {};
}

} // namespace engine
