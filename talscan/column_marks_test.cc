#include "talscan/column_marks.h"

#include <gtest/gtest.h>

namespace tal::talscan {
namespace {

// A sheet of 40 answer columns: every column but the first marked clearly
// at its first bubble, the empty bubbles at the print's level; the first
// column holds the case under test.
SheetMarks judged_with(const std::vector<double>& case_darkness, int column = 11) {
  std::vector<ColumnDarkness> columns;
  columns.push_back({column, column <= 9 ? "01234" : "ABCDE", case_darkness});
  for (int i = 0; i < 40; ++i) columns.push_back({12 + i, "ABCDE", {0.80, 0.06, 0.07, 0.05, 0.06}});
  return judge_marks(columns);
}

TEST(ColumnMarks, ColumnsReadOrFlaggedOnTheSheetsLevels) {
  struct Case {
    std::vector<double> darkness;
    char read;
    const char* why;
  };
  const Case cases[] = {
      {{0.06, 0.05, 0.07, 0.06, 0.05}, ' ', ""},                                   // nothing marked
      {{0.06, 0.05, 0.78, 0.06, 0.05}, 'C', ""},                                   // one mark
      {{0.06, 0.20, 0.78, 0.06, 0.05}, 'C', ""},                                   // and a clean erasure
      {{0.06, 0.14, 0.07, 0.06, 0.05}, ' ', ""},                                   // an erasure alone
      {{0.75, 0.05, 0.80, 0.06, 0.05}, 'F', "two marks"},                          // a double mark
      {{0.06, 0.05, 0.35, 0.06, 0.05}, 'F', "a mark too light to tell from an erasure"},
      {{0.06, 0.40, 0.80, 0.06, 0.05}, 'F', "a clear mark and a lighter one"},
  };
  for (const Case& c : cases) {
    const SheetMarks marks = judged_with(c.darkness);
    EXPECT_EQ(marks.columns[0].read, c.read) << c.darkness[1] << " " << c.darkness[2];
    EXPECT_EQ(marks.columns[0].why, c.why);
  }
}

TEST(ColumnMarks, AnIdColumnIsFlaggedWithY) {
  EXPECT_EQ(judged_with({0.8, 0.8, 0.05, 0.05, 0.05}, 3).columns[0].read, 'Y');
  EXPECT_EQ(judged_with({0.05, 0.8, 0.05, 0.05, 0.05}, 3).columns[0].read, '1');
}

TEST(ColumnMarks, TheThresholdFollowsTheStudentsPencil) {
  // A student with a light pencil: marks at 0.40 are still marks, because
  // they are the sheet's marks; the same darkness on a sheet of dark marks
  // is too light to trust.
  std::vector<ColumnDarkness> light;
  for (int i = 0; i < 40; ++i) light.push_back({11 + i, "ABCDE", {0.40, 0.06, 0.07, 0.05, 0.06}});
  const SheetMarks marks = judge_marks(light);
  for (const ColumnMark& column : marks.columns) EXPECT_EQ(column.read, 'A');
  EXPECT_EQ(judged_with({0.40, 0.06, 0.07, 0.05, 0.06}).columns[0].read, 'F');
}

TEST(ColumnMarks, ABlankSheetReadsBlank) {
  std::vector<ColumnDarkness> blank;
  for (int i = 0; i < 40; ++i) blank.push_back({11 + i, "ABCDE", {0.06, 0.05, 0.07, 0.05, 0.06}});
  for (const ColumnMark& column : judge_marks(blank).columns) EXPECT_EQ(column.read, ' ');
}

}  // namespace
}  // namespace tal::talscan
