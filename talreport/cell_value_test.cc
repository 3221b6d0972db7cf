// Which values a spreadsheet gets as numbers and which as text, and the
// sheets made from the files.
#include <gtest/gtest.h>

#include "common/files/csv.h"
#include "talreport/cell_value.h"
#include "talreport/workbook.h"

namespace tal::talreport {
namespace {

TEST(CellValue, NumbersAndCodes) {
  struct Case {
    const char* text;
    bool number;
    bool leading_zero;
  };
  const Case cases[] = {
      {"12", true, false},    {"-3", true, false},   {".5", true, false},   {"0.9602", true, false},
      {"0", true, false},     {"100.0", true, false}, {"027", true, true},   {"-012", true, true},
      {"00", true, true},     {"", false, false},    {"-", false, false},   {"1.2.3", false, false},
      {"%1000", false, false}, {" 12", false, false}, {"1e5", false, false}, {"D", false, false},
      {"1.32e-49", true, false}, {"5e+03", true, false}, {"2E-3", false, false}, {"1e-", false, false},
      {"e-5", false, false},  {"1.5e-4x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_number(c.text), c.number) << c.text;
    EXPECT_EQ(has_leading_zero(c.text), c.leading_zero) << c.text;
  }
  EXPECT_DOUBLE_EQ(number_value("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(number_value("0.9602"), 0.9602);
  EXPECT_DOUBLE_EQ(number_value("1.32e-49"), 1.32e-49);
}

TEST(Workbook, CodesStayTextNumbersBecomeNumbers) {
  CsvTable table({"rank", "id", "school", "score", "code", "p_sign"});
  table.add_row({"1", "027001013", "104", "100.0", "12", ""});
  table.add_row({"2", "104002054", "027", "99.1", "007", "-"});
  const auto checked = CsvFile::check(table.text());
  const CsvFile& csv = std::get<CsvFile>(checked);
  const SheetLayout sheet = sheet_layout("SCORES.CSV", csv);
  EXPECT_EQ(sheet.name, "SCORES");
  std::vector<std::vector<Cell>> rows;
  csv.each_row([&](const CsvFile::Row& values) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < values.size(); ++i) cells.push_back(cell_of(values[i], sheet.as_text[i]));
    rows.push_back(std::move(cells));
  });
  ASSERT_EQ(rows.size(), 2u);
  const auto& first = rows[0];
  EXPECT_EQ(first[0].kind, Cell::Kind::kNumber);
  EXPECT_DOUBLE_EQ(first[0].number, 1);
  // By its name, even where no value has a leading zero.
  EXPECT_EQ(first[2].kind, Cell::Kind::kText);
  EXPECT_EQ(first[2].text, "104");
  EXPECT_EQ(first[3].kind, Cell::Kind::kNumber);
  EXPECT_DOUBLE_EQ(first[3].number, 100.0);
  // A column of another name is text once one of its values has a leading zero.
  EXPECT_EQ(first[4].kind, Cell::Kind::kText);
  EXPECT_EQ(first[5].kind, Cell::Kind::kEmpty);
  EXPECT_EQ(rows[1][5].kind, Cell::Kind::kText);
  // Wide enough for the longest value or the header, with a margin.
  EXPECT_DOUBLE_EQ(sheet.widths[1], 11);
  EXPECT_DOUBLE_EQ(sheet.widths[0], 8);
}

}  // namespace
}  // namespace tal::talreport
