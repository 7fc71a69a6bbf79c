#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

/// A fingerprint of the values fed in (FNV-1a): of everything that decides a picture's pixels, or of a
/// stored text.
class LookHash {
public:
    void Add(std::string_view bytes) {
        Mix(bytes.data(), bytes.size());
        Mix("\0", 1); // so that "ab"+"c" and "a"+"bc" differ
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { Mix(&value, sizeof value); }
    std::uint64_t Value() const { return _hash; }

private:
    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

} // namespace engine
