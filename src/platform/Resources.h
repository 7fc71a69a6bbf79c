#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Reads game content by resource path ("sound/click", "tables/Item.csv"). The path names a file
/// under the content root; when it has no extension, the first of the given extensions that exists is
/// taken. An Android asset reader replaces the file-system provider on the phone.
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;

    /// The whole file, or nothing when no such resource exists.
    virtual std::optional<std::string> Read(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions = {}) const = 0;
    virtual bool Exists(std::string_view resourcePath,
                        std::span<const std::string_view> extensions = {}) const = 0;
    /// A file-system path for libraries that open files themselves; empty where none exists.
    virtual std::filesystem::path LocalPath(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions = {}) const = 0;
};

class FileResources final : public ResourceProvider {
public:
    explicit FileResources(std::filesystem::path contentRoot);

    std::optional<std::string> Read(std::string_view resourcePath,
                                    std::span<const std::string_view> extensions = {}) const override;
    bool Exists(std::string_view resourcePath, std::span<const std::string_view> extensions = {}) const override;
    std::filesystem::path LocalPath(std::string_view resourcePath,
                                    std::span<const std::string_view> extensions = {}) const override;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

/// The whole file at a file-system path, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// The content folder: `--content DIR` when given, else "content" beside the executable, else the
/// source tree's content folder one or two levels above it (a build directory).
std::filesystem::path FindContentRoot(const std::filesystem::path& executablePath,
                                      const std::filesystem::path& explicitRoot = {});

} // namespace engine
