#include "common/files/csv.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhereASpreadsheetNeedsIt) {
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"72.5", "72.5"},
      {"", ""},
      {"two words", "two words"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {" 12", "\" 12\""},
      {"12 ", "\"12 \""},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(Csv, BytesOutsidePrintableAsciiBecomeQuestionMarks) {
  EXPECT_EQ(csv_field("\xe9t\xff"), "?t?");
  EXPECT_EQ(csv_field("a\tb\fc\x7f"), "a?b?c?");
  // Every control byte, line ends included: a record stays one line, and a
  // CR never reaches a spreadsheet inside quotes.
  EXPECT_EQ(csv_field(std::string("\r\n\t\x01\x7f", 5)), "?????");
  EXPECT_EQ(csv_field(std::string("001\r02\n\0", 8)), "001?02??");
  // The replacement happens before the quoting decision and keeps the length.
  EXPECT_EQ(csv_field("\x80,"), "\"?,\"");
}

TEST(Csv, TableTextIsTheHeaderThenOneRecordPerRowWithCrLf) {
  CsvTable table({"rank", "school", "score"});
  table.add_row({"1", "012", "88.0"});
  table.add_row({"2", "A, B", ""});
  EXPECT_EQ(table.text(), "rank,school,score\r\n1,012,88.0\r\n2,\"A, B\",\r\n");
  EXPECT_EQ(CsvTable({"cards", "kr20"}).text(), "cards,kr20\r\n");
}

TEST(Csv, RowOfTheWrongWidthIsRefusedAndTheTableKept) {
  CsvTable table({"a", "b"});
  table.add_row({"1", "2"});
  EXPECT_THROW(table.add_row({"1"}), std::invalid_argument);
  EXPECT_THROW(table.add_row({"1", "2", "3"}), std::invalid_argument);
  EXPECT_EQ(table.text(), "a,b\r\n1,2\r\n");
}

}  // namespace
}  // namespace tal
