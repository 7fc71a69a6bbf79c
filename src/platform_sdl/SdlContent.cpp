#include "platform_sdl/SdlContent.h"

#include <cstdint>

namespace engine {

SdlContent SdlContent::InFolder(const std::filesystem::path& root) {
    // The root is captured by value because the opener is kept and called long after this function
    // returns.
    return SdlContent([root](const std::string& name) {
        const std::string path = root.empty() ? name : (root / name).string();
        return SDL_RWFromFile(path.c_str(), "rb");
    });
}

std::optional<std::string> SdlContent::Read(std::string_view resourcePath,
                                            std::span<const std::string_view> extensions) const {
    for (const std::string& name : ResourceCandidates(resourcePath, extensions)) {
        if (std::optional<std::string> bytes = ReadAndClose(_open(name))) {
            return bytes;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadAndClose(SDL_RWops* stream) {
    if (stream == nullptr) {
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(stream);
    std::string bytes;
    if (size > 0 && static_cast<std::uint64_t>(size) <= kMaxResourceBytes) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char buffer[64 * 1024];
    // Past the limit it stops: an endless device named as a resource is refused, not read.
    for (std::size_t got;
         bytes.size() <= kMaxResourceBytes && (got = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0;) {
        bytes.append(buffer, got);
    }
    SDL_RWclose(stream);
    if (bytes.size() > kMaxResourceBytes || (size >= 0 && static_cast<std::size_t>(size) != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
