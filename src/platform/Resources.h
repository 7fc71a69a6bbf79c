#pragma once

#include "platform/Result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads game content by resource path ("sound/click", "tables/Item.csv"). The path names a file
/// under the content root; when it has no extension, the first of the given extensions that exists is
/// taken. The game reads through engine::SdlContent (SDL_RWops: files on the desktop, the APK's assets
/// on the phone); FileResources serves tests and tools that run without SDL.
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;

    /// The whole file, or nothing when no such resource exists.
    virtual std::optional<std::string> Read(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions = {}) const = 0;
};

/// A resource path is relative and stays inside the content root: "..", absolute paths, backslashes
/// and empty pieces are refused, so that a table or a saved text cannot name a file elsewhere.
bool IsSafeResourcePath(std::string_view path);

/// The names a resource may be stored under, in the order they are tried: the path itself, then the
/// path with each extension. None for an unsafe path.
std::vector<std::string> ResourceCandidates(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions);

class FileResources final : public ResourceProvider {
public:
    explicit FileResources(std::filesystem::path contentRoot);

    std::optional<std::string> Read(std::string_view resourcePath,
                                    std::span<const std::string_view> extensions = {}) const override;

private:
    std::filesystem::path _root;
};

/// The most bytes one content resource may hold (a picture, a sound, a table); a longer one is not read.
inline constexpr std::size_t kMaxResourceBytes = std::size_t{64} << 20;

/// The whole file at a file-system path, or why not: "PATH: cannot be read" or "PATH: larger than N
/// bytes". Reading stops at `maxBytes`, so an endless file such as /dev/zero is refused, not read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

/// The content folder: `--content DIR` when given, else "content" beside the executable, else the
/// source tree's content folder one or two levels above it (a build directory).
std::filesystem::path FindContentRoot(const std::filesystem::path& executablePath,
                                      const std::filesystem::path& explicitRoot = {});

} // namespace engine
