// Reading back the spreadsheet files the other programs write.
#include "talreport/csv_text.h"

#include <gtest/gtest.h>

#include "common/files/csv.h"

namespace tal::talreport {
namespace {

TEST(CsvText, ReadsBackWhatTheSuiteWrites) {
  CsvTable table({"id", "school", "flags"});
  table.add_row({"027001013", "027", "low \"p\", few"});
  // Blanks at the start and inside a value must survive, and so must an empty last field.
  table.add_row({" 12 4 013", "012", ""});
  const auto sheet = parse_csv(table.text());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->header, table.header());
  EXPECT_EQ(sheet->rows, table.rows());
  EXPECT_EQ(sheet->value(sheet->rows[0], "flags"), "low \"p\", few");
  // The value is empty for a missing column and for an empty field alike; only column() tells the
  // two apart.
  EXPECT_EQ(sheet->value(sheet->rows[0], "missing"), "");
  EXPECT_FALSE(sheet->column("missing"));
}

TEST(CsvText, LineFeedsAloneAndNoLastLineEnd) {
  const auto sheet = parse_csv("a,b\n1,2\n3,4");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->rows.size(), 2u);
  EXPECT_EQ(sheet->rows[1][1], "4");
}

TEST(CsvText, RefusesWhatIsNoSuchFile) {
  // In order: no bytes, a blank header, a short row, an open quote, text after a closing quote, a
  // long row, and a blank line between rows, which counts as one field against two.
  for (const char* bytes : {"", "\r\n", "a,b\r\n1\r\n", "a,b\r\n\"1,2\r\n", "a,b\r\n\"1\"x,2\r\n",
                            "a,b\r\n1,2,3\r\n", "a,b\r\n\r\n1,2\r\n"}) {
    EXPECT_FALSE(parse_csv(bytes)) << bytes;
  }
}

}  // namespace
}  // namespace tal::talreport
