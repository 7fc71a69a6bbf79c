#include "platform/Resources.h"

#include <fstream>

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::filesystem::path parsed{std::string(path)};
    for (const auto& piece : parsed) {
        // A trailing slash gives an empty last piece, so "sound/" is refused, while "a..b" passes
        // because whole pieces are compared.
        if (piece == ".." || piece.empty()) {
            return false;
        }
    }
    return true;
}

FileResources::FileResources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::vector<std::string> ResourceCandidates(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions) {
    if (!IsSafeResourcePath(resourcePath)) {
        return {};
    }
    std::vector<std::string> names{std::string(resourcePath)};
    for (std::string_view extension : extensions) {
        names.push_back(std::string(resourcePath) + std::string(extension));
    }
    return names;
}

std::optional<std::string> FileResources::Read(std::string_view resourcePath,
                                               std::span<const std::string_view> extensions) const {
    for (const std::string& name : ResourceCandidates(resourcePath, extensions)) {
        const std::filesystem::path path = _root / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            Result<std::string> bytes = ReadWholeFile(path, kMaxResourceBytes);
            return bytes ? std::optional<std::string>(std::move(*bytes)) : std::nullopt;
        }
    }
    return std::nullopt;
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const Failure unreadable = Failure("cannot be read").In(path.string());
    // A folder opens like a file on Linux and then reads as empty; it is no file to read.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return unreadable;
    }
    std::string text;
    char chunk[64 * 1024];
    // One byte past the limit tells a file of exactly `maxBytes` from a longer one.
    while (text.size() <= maxBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return unreadable;
    }
    if (text.size() > maxBytes) {
        return Failure("larger than " + std::to_string(maxBytes) + " bytes").In(path.string());
    }
    return text;
}

std::filesystem::path FindContentRoot(const std::filesystem::path& executablePath,
                                      const std::filesystem::path& explicitRoot) {
    if (!explicitRoot.empty()) {
        return explicitRoot;
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::weakly_canonical(executablePath, error).parent_path();
    // For /game/build/bin/app this tries /game/build/bin, /game/build, /game and /. The bound also
    // ends the walk at the root, which is its own parent.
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
