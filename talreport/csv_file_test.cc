// The spreadsheet files as the page and the workbook take them: the rows a
// sheet holds, the files it cannot hold, and a file changed between reads.
#include "talreport/csv_file.h"

#include <gtest/gtest.h>

#include "common/files/text_file.h"
#include "tests/test_folder.h"

namespace tal::talreport {
namespace {

using tal::testing::TestFolder;

std::size_t rows_read(const CsvFile& file) {
  std::size_t rows = 0;
  file.each_row([&](const CsvFile::Row&) { ++rows; });
  return rows;
}

TEST(CsvFile, RowsBeyondASheetsAreLeftOutAndCounted) {
  for (const std::size_t rows : {kSheetRows, kSheetRows + 2}) {
    std::string bytes = "test,status\r\n";
    bytes.reserve(bytes.size() + rows * 12);
    for (std::size_t n = 0; n < rows; ++n) bytes += "7,present\r\n";
    const auto checked = CsvFile::check(std::move(bytes));
    const CsvFile& file = std::get<CsvFile>(checked);
    EXPECT_EQ(file.rows_in_file(), rows);
    EXPECT_EQ(file.rows(), kSheetRows);
    EXPECT_EQ(file.cut(), rows > kSheetRows);
    EXPECT_EQ(rows_read(file), kSheetRows);
  }
}

TEST(CsvFile, MoreColumnsOrALongerValueThanASheetHoldsLeavesTheFileOut) {
  const auto header = [](std::size_t columns) {
    std::string text = "c";
    for (std::size_t i = 1; i < columns; ++i) text += ",c";
    return text + "\r\n";
  };
  const struct {
    std::string bytes;
    std::string left_out;  // empty: taken
  } cases[] = {
      {header(kSheetColumns), ""},
      {header(kSheetColumns + 1), "16385 columns, more than a sheet holds (16384)"},
      {"id\r\n" + std::string(kCellCharacters, 'x') + "\r\n", ""},
      {"id\r\n" + std::string(kCellCharacters + 1, 'x') + "\r\n",
       "a value of 32768 characters, more than a cell holds (32767)"},
  };
  for (const auto& c : cases) {
    const auto checked = CsvFile::check(c.bytes);
    if (c.left_out.empty()) {
      EXPECT_TRUE(std::holds_alternative<CsvFile>(checked)) << std::get<std::string>(checked);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(checked)) << c.left_out;
      EXPECT_EQ(std::get<std::string>(checked), c.left_out);
    }
  }
}

TEST(CsvFile, AFileReplacedAfterItsCheckIsNotReadAgain) {
  TestFolder folder;
  folder.write("SCORES.CSV", "rank,id\r\n1,027001013\r\n");
  const auto checked = CsvFile::check(folder / "SCORES.CSV", system_files());
  const CsvFile& file = std::get<CsvFile>(checked);
  EXPECT_EQ(rows_read(file), 1u);
  folder.write("SCORES.CSV", "rank,id\r\n1,999999999\r\n2,027001013\r\n");
  try {
    rows_read(file);
    ADD_FAILURE() << "the replaced file was read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot read SCORES.CSV: it changed while talreport read it; start talreport again");
  }
}

}  // namespace
}  // namespace tal::talreport
