#include "data/CsvTable.h"

#include "platform/widgets/Utf8.h"

#include <csv.h>

namespace {

struct CsvBuilder {
    CsvTable table;
    std::vector<std::string> cells;
    bool headerDone = false;
    int row = 1;

    static void OnCell(void* text, std::size_t length, void* self) {
        static_cast<CsvBuilder*>(self)->cells.emplace_back(static_cast<const char*>(text), length);
    }

    static void OnRecordEnd(int, void* self) {
        auto& builder = *static_cast<CsvBuilder*>(self);
        if (!builder.headerDone) {
            builder.table.header = std::move(builder.cells);
            builder.headerDone = true;
        } else {
            builder.table.records.push_back({builder.row, std::move(builder.cells)});
        }
        // A moved-from vector has unspecified contents, so it is cleared before the next record.
        builder.cells.clear();
        ++builder.row;
    }
};

} // namespace

CsvTable ParseCsv(std::string_view text) {
    text = engine::WithoutByteOrderMark(text);
    CsvBuilder builder;
    csv_parser parser;
    // Strict: a stray quote inside an unquoted cell is a fault to report, not something to guess at.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
    const std::size_t parsed =
        csv_parse(&parser, text.data(), text.size(), CsvBuilder::OnCell, CsvBuilder::OnRecordEnd, &builder);
    if (parsed == text.size()) {
        csv_fini(&parser, CsvBuilder::OnCell, CsvBuilder::OnRecordEnd, &builder);
    }
    if (const int status = csv_error(&parser); status != CSV_SUCCESS) {
        builder.table.fault = engine::Failure(csv_strerror(status)).AtRow(builder.row);
    }
    csv_free(&parser);
    return std::move(builder.table);
}
