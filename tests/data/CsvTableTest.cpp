#include "data/CsvTable.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

struct CsvCase {
    const char* name;
    std::string text;
    Cells header;
    std::vector<Cells> rows;
};

void PrintTo(const CsvCase& c, std::ostream* out) {
    *out << c.name;
}

class CsvParsing : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvParsing, ReadsHeaderAndCells) {
    const CsvTable table = ParseCsv(GetParam().text);
    ASSERT_FALSE(table.fault.has_value()) << table.fault->Message();
    EXPECT_EQ(table.header, GetParam().header);
    ASSERT_EQ(table.records.size(), GetParam().rows.size());
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        EXPECT_EQ(table.records[i].cells, GetParam().rows[i]) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CsvParsing,
    testing::Values(CsvCase{"Plain", "ID,name\n1,木材\n2,石头\n", {"ID", "name"}, {{"1", "木材"}, {"2", "石头"}}},
                    CsvCase{"ByteOrderMark", "\xEF\xBB\xBFID,name\n1,木材\n", {"ID", "name"}, {{"1", "木材"}}},
                    CsvCase{"CrLf", "ID,name\r\n1,a\r\n2,b\r\n", {"ID", "name"}, {{"1", "a"}, {"2", "b"}}},
                    CsvCase{"NoFinalLineEnd", "ID,name\n1,a", {"ID", "name"}, {{"1", "a"}}},
                    CsvCase{"QuotedComma", "ID,des\n1,\"酸甜,可口\"\n", {"ID", "des"}, {{"1", "酸甜,可口"}}},
                    CsvCase{"QuotedQuote", "ID,des\n1,\"叫\"\"木板\"\"的\"\n", {"ID", "des"}, {{"1", "叫\"木板\"的"}}},
                    CsvCase{"QuotedLineBreak",
                            "ID,des\r\n1,\"第一行\r\n第二行\"\r\n2,x\r\n",
                            {"ID", "des"},
                            {{"1", "第一行\r\n第二行"}, {"2", "x"}}},
                    CsvCase{"EmptyCells", "ID,a,b\n1,,\n", {"ID", "a", "b"}, {{"1", "", ""}}}),
    testing_cases::ByLabel());

TEST(CsvRows, NumberRecordsAsSpreadsheetRowsEvenAcrossQuotedLineBreaks) {
    const CsvTable table = ParseCsv("ID,des\n1,\"two\nlines\"\n2,x\n");
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.records[0].row, 2);
    EXPECT_EQ(table.records[1].row, 3);
}

TEST(CsvRows, ReportsAnUnclosedQuoteWithItsRow) {
    const CsvTable table = ParseCsv("ID,des\n1,ok\n2,\"never closed\n");
    ASSERT_TRUE(table.fault.has_value());
    EXPECT_EQ(table.fault->row, 3);
}

TEST(CsvRows, ReportsAStrayQuoteAfterAQuotedCell) {
    const CsvTable table = ParseCsv("ID,des\n1,\"a\"b\n");
    ASSERT_TRUE(table.fault.has_value());
    EXPECT_EQ(table.fault->row, 2);
}

} // namespace
