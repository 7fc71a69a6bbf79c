#pragma once

#include "platform/Resources.h"

#include <SDL.h>

#include <filesystem>
#include <functional>

namespace engine {

/// The game's one content reader: every table, picture, sound, font and text comes through SDL_RWops.
/// On the desktop a resource is a file under the content folder; on Android the folder is empty and
/// SDL_RWFromFile reads the relative path from the APK's assets.
class SdlContent final : public ResourceProvider {
public:
    /// Opens the stream for a checked resource name ("tables/Item.csv"), or null when there is none.
    using Opener = std::function<SDL_RWops*(const std::string& name)>;

    /// Files under `root`; with an empty root, relative paths (the APK's assets on Android).
    static SdlContent InFolder(const std::filesystem::path& root);
    explicit SdlContent(Opener open) : _open(std::move(open)) {}

    std::optional<std::string> Read(std::string_view resourcePath,
                                    std::span<const std::string_view> extensions = {}) const override;

private:
    Opener _open;
};

/// Everything left in the stream, or nothing when it cannot be read to its end (a folder opened as a
/// file says it is endless and gives no bytes) or the stream is null. Closes the stream.
std::optional<std::string> ReadAndClose(SDL_RWops* stream);

} // namespace engine
