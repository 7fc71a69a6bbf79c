// The driver's script parser: any text parses to commands or to one error naming its line.

#include "app/Script.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parsed = app::ParseScript(text, "fuzz.txt");
    if (!parsed && !parsed.Error().Message().starts_with("fuzz.txt:")) {
        std::fprintf(stderr, "a refused script must name its line: %s\n", parsed.Error().Message().c_str());
        std::abort();
    }
    return 0;
}
