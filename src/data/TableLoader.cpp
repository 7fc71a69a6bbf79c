#include "data/TableLoader.h"

#include "data/CsvTable.h"
#include "data/TableSchema.h"
#include "data/TextLists.h"
#include "platform/Resources.h"
#include "platform/widgets/Utf8.h"

#include <algorithm>
#include <optional>

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

engine::Result<void> CheckTextFormat(CellFormat format, std::string_view cell) {
    switch (format) {
    case CellFormat::IdList:
        if (!ParseIdList(cell)) {
            return engine::Failure("ID list " + Quoted(cell) +
                                   " has an empty or non-numeric piece (write IDs separated by |, or 0 for none)");
        }
        break;
    case CellFormat::YearRange:
        if (!ParseYearRange(cell)) {
            return engine::Failure("year range " + Quoted(cell) + " is not two integers separated by ; (like 1;10)");
        }
        break;
    case CellFormat::Integer:
    case CellFormat::Text:
        break;
    }
    return {};
}

// Out of line: inlined into the sheets whose rows have no list, GCC 12 warns of a write beyond the row
// on a branch that never runs for them.
[[gnu::noinline]] void StoreIdList(IdList& field, const std::string& cell) {
    // A cell that does not parse is kept as text with no IDs.
    field = IdList::Read(cell).value_or(IdList{cell, {}});
}

template <class Row>
engine::Result<void> ReadCell(const Column<Row>& column, const std::string& cell, Row& row) {
    if (!engine::IsUtf8(cell)) {
        // A sheet saved as GBK or another local code page: the game would show boxes.
        return engine::Failure("not UTF-8 text (save the sheet as UTF-8)");
    }
    if (const auto* intField = std::get_if<int Row::*>(&column.field)) {
        if (column.optional && cell.empty()) {
            row.** intField = 0;
            return {};
        }
        const std::optional<int> value = ParseInt(cell);
        if (!value) {
            return engine::Failure(cell.empty()
                                       ? std::string("empty cell where an integer belongs")
                                       : Quoted(cell) + " is not an integer (a whole number in the 32-bit range)");
        }
        row.** intField = *value;
        return {};
    }
    if (const auto* listField = std::get_if<IdList Row::*>(&column.field)) {
        StoreIdList(row.**listField, cell);
        return CheckTextFormat(column.format, cell);
    }
    row.*std::get<std::string Row::*>(column.field) = cell;
    return CheckTextFormat(column.format, cell);
}

bool IsBlank(const CsvRecord& record) {
    return std::all_of(record.cells.begin(), record.cells.end(), [](const std::string& cell) { return cell.empty(); });
}

class SheetLoader {
public:
    SheetLoader(const engine::ResourceProvider& content, LoadedTables& out) : _content(content), _out(out) {}

    template <class Row>
    void Load(SheetTable<Row>& sheet, RowDictionary<Row>& dictionary) {
        constexpr auto& schema = SheetOf<Row>::schema;
        const std::string file = schema.FileName();
        const std::optional<std::string> text = _content.Read("tables/" + file);
        if (!text) {
            Report(file, 0, "", "cannot read the file (missing or unreadable)");
            _out.unreadableSheets.insert(std::string(schema.sheet));
            return;
        }
        if (text->size() > kMaxTableBytes) {
            Report(file, 0, "", "larger than " + std::to_string(kMaxTableBytes) + " bytes");
            _out.unreadableSheets.insert(std::string(schema.sheet));
            return;
        }
        const CsvTable csv = ParseCsv(*text);
        const auto cellIndex = FindColumns(schema, csv.header, file);
        if (!cellIndex[0]) {
            _out.unreadableSheets.insert(std::string(schema.sheet));
            return;
        }
        for (const CsvRecord& record : csv.records) {
            if (!IsBlank(record)) {
                AddRow(schema, cellIndex, record, file, sheet, dictionary);
            }
        }
        if (csv.fault) {
            Report(file, *csv.fault->row, "",
                   "not valid CSV (" + csv.fault->reason + "); look for a stray or unclosed quote");
            _out.unreadableSheets.insert(std::string(schema.sheet));
        }
    }

private:
    template <class Row, std::size_t N>
    std::array<std::optional<std::size_t>, N>
    FindColumns(const SheetSchema<Row, N>& schema, const std::vector<std::string>& header, const std::string& file) {
        std::array<std::optional<std::size_t>, N> cellIndex;
        for (std::size_t c = 0; c < N; ++c) {
            const std::string_view name = schema.columns[c].name;
            for (std::size_t h = 0; h < header.size(); ++h) {
                if (header[h] != name) {
                    continue;
                }
                if (cellIndex[c]) {
                    Report(file, 1, name, "column appears twice in the header");
                } else {
                    cellIndex[c] = h;
                }
            }
            if (!cellIndex[c] && !schema.columns[c].optional) {
                Report(file, 1, name, "missing column");
            }
        }
        return cellIndex;
    }

    template <class Row, std::size_t N>
    void AddRow(const SheetSchema<Row, N>& schema, const std::array<std::optional<std::size_t>, N>& cellIndex,
                const CsvRecord& record, const std::string& file, SheetTable<Row>& sheet,
                RowDictionary<Row>& dictionary) {
        static const std::string emptyCell;
        Row row;
        bool keyRead = true;
        for (std::size_t c = 0; c < N; ++c) {
            if (!cellIndex[c]) {
                continue;
            }
            const std::string& cell = *cellIndex[c] < record.cells.size() ? record.cells[*cellIndex[c]] : emptyCell;
            if (const engine::Result<void> read = ReadCell(schema.columns[c], cell, row); !read) {
                Report(file, record.row, schema.columns[c].name, read.Error().reason);
                keyRead = keyRead && c != 0;
            }
        }
        if (!keyRead) {
            return;
        }
        const int key = row.*schema.KeyField();
        auto shared = std::make_shared<const Row>(std::move(row));
        if (dictionary.Add(key, shared)) {
            sheet.Sheet1.push_back(std::move(shared));
            sheet.sourceRows.push_back(record.row);
            return;
        }
        const auto first = std::find_if(sheet.Sheet1.begin(), sheet.Sheet1.end(),
                                        [&](const auto& kept) { return (*kept).*schema.KeyField() == key; });
        Report(file, record.row, schema.columns[0].name,
               "duplicate key " + std::to_string(key) + " (first used on row " +
                   std::to_string(sheet.sourceRows[static_cast<std::size_t>(first - sheet.Sheet1.begin())]) + ")");
    }

    void Report(const std::string& file, int row, std::string_view column, std::string message) {
        _out.problems.push_back({file, row, std::string(column), std::move(message)});
    }

    const engine::ResourceProvider& _content;
    LoadedTables& _out;
};

} // namespace

LoadedTables LoadGameTables(const engine::ResourceProvider& content) {
    LoadedTables out;
    SheetLoader loader(content, out);
    // A reference into `out`, so the loads below fill the value that is returned.
    GameTables& t = out.tables;
    loader.Load(t.D_bag, t.D_bagList);
    loader.Load(t.D_bagPrice, t.D_bagPriceList);
    loader.Load(t.D_compose, t.D_composeList);
    loader.Load(t.D_item, t.D_itemList);
    loader.Load(t.D_year, t.D_yearList);
    loader.Load(t.D_compose3, t.D_compose3List);
    loader.Load(t.D_compose2, t.D_compose2List);
    loader.Load(t.D_compose1, t.D_compose1List);
    loader.Load(t.D_itemType, t.D_itemTypeList);
    loader.Load(t.D_output, t.D_outputList);
    loader.Load(t.D_task, t.D_taskList);
    loader.Load(t.D_fight, t.D_fightList);
    return out;
}
