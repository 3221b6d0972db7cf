#include "tests/csv_reader.h"

#include <gtest/gtest.h>

#include "common/files/csv.h"

namespace tal::testing {
namespace {

TEST(CsvReader, ReadsHeaderAndRowsWithQuotedFields) {
  // A doubled quote inside quotes yields one, so the second field reads A, "B"; the quoted CR LF
  // stays data, and the comma before the last CR LF gives an empty field.
  const CsvContent content = read_csv("id,name\r\n1,\"A, \"\"B\"\"\"\r\n2,\"two\r\nlines\"\r\n3,\r\n");
  EXPECT_EQ(content.header, (std::vector<std::string>{"id", "name"}));
  EXPECT_EQ(content.rows, (std::vector<std::vector<std::string>>{{"1", "A, \"B\""}, {"2", "two\r\nlines"}, {"3", ""}}));
  EXPECT_EQ(content.column("name"), 1u);
  EXPECT_THROW(content.column("score"), CsvFault);
}

TEST(CsvReader, RefusesWhatTheWriterMustNeverProduce) {
  const struct {
    const char* why;
    std::string bytes;
  } faults[] = {
      {"empty file", ""},
      {"bare quote inside an unquoted field", "a,b\r\n1,x\"y\r\n"},
      {"unterminated quoted field", "a,b\r\n1,\"xy\r\n"},
      {"text after a closing quote", "a,b\r\n1,\"x\"y\r\n"},
      {"fewer fields than the header", "a,b\r\n1\r\n"},
      {"more fields than the header", "a,b\r\n1,2,3\r\n"},
      {"LF-only line end", "a,b\n1,2\n"},
      {"CR without LF", "a,b\r1,2\r\n"},
      {"last record without line end", "a,b\r\n1,2"},
      {"byte above 126", "a,b\r\n1,\xe9\r\n"},
      {"unquoted edge blank", "a,b\r\n1, 2\r\n"},
  };
  // Only the exception's type is compared, so an input should break a single rule.
  for (const auto& f : faults) EXPECT_THROW(read_csv(f.bytes), CsvFault) << f.why;
}

TEST(CsvReader, AwkwardFieldsSurviveTheRoundTrip) {
  const std::vector<std::string> header{"id", "label, with comma", "quote\"d"};
  const std::vector<std::vector<std::string>> rows{
      {"012345678", "say \"hi\", then go", "\""},
      {"  9", "", "ends with blank "},
      {"a, \"b\"", ",", "\"\""},
  };
  CsvTable table(header);
  for (const auto& row : rows) {
    std::vector<CsvValue> texts;
    for (const std::string& field : row) texts.push_back(csv_text(field));
    table.add_row(texts);
  }
  const CsvContent content = read_csv(table.text());
  EXPECT_EQ(content.header, header);
  EXPECT_EQ(content.rows, rows);
}

}  // namespace
}  // namespace tal::testing
