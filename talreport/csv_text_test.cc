// Reading back the spreadsheet files the other programs write, a block at
// a time, and the check that takes a file for the page and the workbook.
#include "talreport/csv_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/files/csv.h"
#include "talreport/csv_file.h"

namespace tal::talreport {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Every record of the bytes, given `block` bytes at a time; nothing when
// one is malformed.
std::optional<Records> records_of(std::string_view bytes, std::size_t block) {
  std::size_t at = 0;
  CsvRecords records([&](std::string_view& next) {
    if (at >= bytes.size()) return false;
    next = bytes.substr(at, block);
    at += next.size();
    return true;
  });
  Records all;
  std::vector<std::string> fields;
  for (;;) {
    const CsvRecords::Read read = records.next(fields);
    if (read == CsvRecords::Read::kEnd) return all;
    if (read == CsvRecords::Read::kMalformed) return std::nullopt;
    all.push_back(fields);
  }
}

TEST(CsvText, ReadsBackWhatTheSuiteWritesInBlocksOfAnySize) {
  CsvTable table({"id", "school", "flags"});
  table.add_row({"027001013", "027", "low \"p\", few"});
  table.add_row({" 12 4 013", "012", ""});
  Records expected{table.header()};
  for (const auto& row : table.rows()) {
    std::vector<std::string> texts;
    for (const CsvValue& value : row) texts.push_back(value.text());
    expected.push_back(texts);
  }
  const struct {
    std::string bytes;
    std::optional<Records> records;
  } cases[] = {
      {table.text(), expected},
      {"a,b\n1,2\n3,4", Records{{"a", "b"}, {"1", "2"}, {"3", "4"}}},
      // A CR alone is text; an empty line at the very end is no record.
      {"a\r\nx\ry\r\n\r\n", Records{{"a"}, {"x\ry"}}},
      {"a\r\n\r\n\r\n", Records{{"a"}, {""}}},
      {"\"a\r\nb\",\"\"\"\"\r\n", Records{{"a\r\nb", "\""}}},
      {"a,b\r\n\"1,2\r\n", std::nullopt},
      {"a,b\r\n\"1\"x,2\r\n", std::nullopt},
      {"a,b\r\n\"1\"\r2\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    for (std::size_t block = 1; block <= c.bytes.size(); ++block) {
      EXPECT_EQ(records_of(c.bytes, block), c.records) << c.bytes << " in blocks of " << block;
    }
  }
}

TEST(CsvText, TextsWrittenBehindAnApostropheReadAsTheyWere) {
  CsvTable table({"id", "school", "note"});
  table.add_row({"-12001013", "=1+2", "'@x, y"});
  table.add_row({"'abc", csv_number("-3"), "+"});
  const Records expected{{"id", "school", "note"}, {"-12001013", "=1+2", "'@x, y"}, {"'abc", "-3", "+"}};
  EXPECT_EQ(records_of(table.text(), 7), expected);
}

TEST(CsvFile, RefusesWhatIsNoSuchFile) {
  for (const char* bytes : {"", "\r\n", "a,b\r\n1\r\n", "a,b\r\n\"1,2\r\n", "a,b\r\n\"1\"x,2\r\n",
                            "a,b\r\n1,2,3\r\n", "a,b\r\n\r\n1,2\r\n"}) {
    const auto checked = CsvFile::check(bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(checked)) << bytes;
    EXPECT_TRUE(std::get<std::string>(checked).starts_with("not a spreadsheet file of the suite")) << bytes;
  }
  const auto checked = CsvFile::check("a,b\r\n1,2\r\n3\r\n");
  EXPECT_EQ(std::get<std::string>(checked), "not a spreadsheet file of the suite: record 3 has 1 field, the header 2");
}

}  // namespace
}  // namespace tal::talreport
