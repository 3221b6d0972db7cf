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
  for (const auto& c : cases) EXPECT_EQ(csv_field(csv_text(c.text)), c.field) << c.text;
}

// A text that a spreadsheet would run as a formula gets an apostrophe in
// front, a number never; reading back takes away exactly the one added.
TEST(Csv, TextThatASpreadsheetWouldRunIsWrittenBehindAnApostrophe) {
  const struct {
    std::string text;
    std::string field;
  } texts[] = {
      {"=1+2", "'=1+2"},
      {"+12", "'+12"},
      {"-12", "'-12"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"-", "'-"},
      {" =1", "' =1"},             // a spreadsheet may trim the blank first
      {"=A1,B1", "\"'=A1,B1\""},    // quoted, the apostrophe inside the quotes
      {"\t=1", "?=1"},             // a control byte shows as ? and starts no formula
      {"'=1", "''=1"},             // an apostrophe of its own before a formula
      {"'abc", "'abc"},            // ... and before anything else stays alone
      {"1-2", "1-2"},
      {"012", "012"},
      {"", ""},
  };
  for (const auto& t : texts) {
    EXPECT_EQ(csv_field(csv_text(t.text)), t.field) << t.text;
    const std::string value = t.field.front() == '"' ? t.field.substr(1, t.field.size() - 2) : t.field;
    if (t.text.find('\t') == std::string::npos) {
      EXPECT_EQ(csv_unescaped(value), t.text) << t.field;
    }
  }
  for (const char* number : {"-12", "-0.1234", "+3", "-", ""}) EXPECT_EQ(csv_field(csv_number(number)), number);
  EXPECT_EQ(csv_field(-7), "-7");
  EXPECT_EQ(csv_record({"-", csv_number("-1.5"), -2, csv_text("@x")}), "'-,-1.5,-2,'@x\r\n");
}

TEST(Csv, BytesOutsidePrintableAsciiBecomeQuestionMarks) {
  EXPECT_EQ(csv_field("\xe9t\xff"), "?t?");
  EXPECT_EQ(csv_field("a\tb\fc\x7f"), "a?b?c?");
  // Every control byte, line ends included: a record stays one line, and a
  // CR never reaches a spreadsheet inside quotes.
  EXPECT_EQ(csv_field(csv_text(std::string("\r\n\t\x01\x7f", 5))), "?????");
  EXPECT_EQ(csv_field(csv_text(std::string("001\r02\n\0", 8))), "001?02??");
  // The replacement happens before the quoting decision and keeps the length.
  EXPECT_EQ(csv_field("\x80,"), "\"?,\"");
}

TEST(Csv, TableTextIsTheHeaderThenOneRecordPerRowWithCrLf) {
  CsvTable table({"rank", "school", "score"});
  table.add_row({1, "012", csv_number("88.0")});
  table.add_row({2, "A, B", csv_number("")});
  EXPECT_EQ(table.text(), "rank,school,score\r\n1,012,88.0\r\n2,\"A, B\",\r\n");
  EXPECT_EQ(CsvTable({"cards", "kr20"}).text(), "cards,kr20\r\n");
}

TEST(Csv, RowOfTheWrongWidthIsRefusedAndTheTableKept) {
  CsvTable table({"a", "b"});
  table.add_row({1, 2});
  EXPECT_THROW(table.add_row({1}), std::invalid_argument);
  EXPECT_THROW(table.add_row({1, 2, 3}), std::invalid_argument);
  EXPECT_EQ(table.text(), "a,b\r\n1,2\r\n");
}

}  // namespace
}  // namespace tal
