// The saved-run and recipe-record reader: any stored text is read or refused with a reason, and what is
// read writes back to a text that reads to the same record.

#include "data/SaveJson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

template <class Record>
void CheckRead(std::string_view text) {
    const SaveTextRead<Record> read = ReadSaveText<Record>(text);
    if (!read) {
        if (read.Error().Message().empty()) {
            std::fputs("a refused text gives no reason\n", stderr);
            std::abort();
        }
        return;
    }
    const std::string written = ToSaveText(**read);
    const SaveTextRead<Record> again = ReadSaveText<Record>(written);
    if (!again || ToSaveText(**again) != written) {
        std::fprintf(stderr, "the written text does not read back to the same record:\n%s\n%s\n", written.c_str(),
                     again ? "" : again.Error().Message().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRead<User>(text);
    CheckRead<AllPeifang>(text);
    return 0;
}
