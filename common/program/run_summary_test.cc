#include "common/program/run_summary.h"

#include <gtest/gtest.h>

#include "common/program/after_run.h"

namespace tal {
namespace {

TEST(RunSummary, FilesInTheOrderFirstWrittenEachOnceWithTheirLatestDetail) {
  RunSummary summary;
  summary.wrote("PRINT.FIL");
  summary.wrote("WINNER.FIL");
  summary.wrote("PRINT.FIL");
  summary.wrote("WINNER.FIL", "60 students");
  // An empty detail must not erase the "60 students" given just before.
  summary.wrote("WINNER.FIL");
  summary.note("Missing test numbers: 4");
  EXPECT_EQ(summary_lines("talveron", summary, kSummaryWidth),
            (std::vector<std::string>{"talveron wrote PRINT.FIL, WINNER.FIL (60 students)",
                                      "! Missing test numbers: 4"}));
  // A run without files still yields one line, so the result is not empty.
  EXPECT_EQ(summary_lines("talitems", RunSummary{}, kSummaryWidth), std::vector<std::string>{"talitems wrote no file"});
}

TEST(RunSummary, FileNamesWrapAtTheWidthAndNotesAreCut) {
  RunSummary summary;
  for (const char* name : {"AAAA.FIL", "BBBB.FIL", "CCCC.FIL", "DDDD.FIL"}) summary.wrote(name);
  summary.note("a note far longer than the width");
  // "talgraph wrote AAAA.FIL, BBBB.FIL," is 34 wide: the comma stays on the line.
  EXPECT_EQ(summary_lines("talgraph", summary, 34),
            (std::vector<std::string>{"talgraph wrote AAAA.FIL, BBBB.FIL,", "  CCCC.FIL, DDDD.FIL",
                                      "! a note far longer than the width"}));
  // One column less: 23 + 2 + 8 + 1 is 34, so BBBB.FIL moves to the next line. The note with its
  // "! " is also 34 wide and loses its last letter.
  EXPECT_EQ(summary_lines("talgraph", summary, 33),
            (std::vector<std::string>{"talgraph wrote AAAA.FIL,", "  BBBB.FIL, CCCC.FIL, DDDD.FIL",
                                      "! a note far longer than the widt"}));
}

TEST(RunSummary, ListedLineCountsWhatDoesNotFit) {
  const std::vector<std::string> numbers = {"4", "9", "10", "17", "203"};
  EXPECT_EQ(listed_line("Missing: ", numbers, 80), "Missing: 4, 9, 10, 17, 203");
  // The full list is exactly 26 wide and needs no count.
  EXPECT_EQ(listed_line("Missing: ", numbers, 26), "Missing: 4, 9, 10, 17, 203");
  // Showing three numbers would take 29 columns and showing two takes exactly 25, so 10, 17 and
  // 203 are counted instead.
  EXPECT_EQ(listed_line("Missing: ", numbers, 25), "Missing: 4, 9, and 3 more");
  EXPECT_EQ(listed_line("Missing: ", numbers, 22), "Missing: 4, and 4 more");
  // Not even one number fits: the count alone, longer than the width.
  EXPECT_EQ(listed_line("Missing: ", numbers, 12), "Missing: and 5 more");
}

TEST(RunSummary, FittedLinesCountTheLinesLeftOutOnce) {
  const std::vector<std::string> five = {"1", "2", "3", "4", "5"};
  // As many rows as lines is no cut, so no count line appears.
  EXPECT_EQ(fitted_lines(five, 5), five);
  EXPECT_EQ(fitted_lines(five, 3), (std::vector<std::string>{"1", "2", "... and 3 more lines"}));
  // Cut again, the count line stands for the three it counted.
  EXPECT_EQ(fitted_lines(fitted_lines(five, 3), 1), std::vector<std::string>{"... and 5 more lines"});
  EXPECT_EQ(fitted_lines(five, 0), std::vector<std::string>{});
}

TEST(AfterRun, LinesTravelBoundedToAScreenAndAreTakenOnce) {
  std::vector<std::string> many;
  for (int i = 1; i <= 30; ++i) many.push_back("line " + std::to_string(i));
  // This entry is both too wide and broken by a newline; it must come back as one line of x's,
  // without "more".
  many[0] = std::string(90, 'x') + "\nmore";
  leave_for_menu(many);
  const std::vector<std::string> taken = take_left_for_menu();
  // An assertion that stops the test, because the indexing below needs this many lines.
  ASSERT_EQ(taken.size(), kMostAfterRunLines);
  EXPECT_EQ(taken.front(), std::string(kWidestAfterRunLine, 'x'));
  EXPECT_EQ(taken[22], "line 23");
  // 23 lines are kept and the count takes one more row, which leaves 30 - 23 = 7 uncounted by any
  // other line.
  EXPECT_EQ(taken.back(), "... and 7 more lines");
  // Taken and removed: a menu started later (or by hand) finds nothing.
  EXPECT_TRUE(take_left_for_menu().empty());
  EXPECT_EQ(std::getenv(kAfterRunVariable), nullptr);
}

// A variable that another process set (a shell's export, a menu started by
// hand with one in its environment) is removed and shows nothing.
TEST(AfterRun, LinesOfAnotherProcessAreDropped) {
  for (const char* text : {"talveron wrote PRINT.FIL\n", "process 0\ntalveron wrote PRINT.FIL\n", "process \n", ""}) {
    setenv(kAfterRunVariable, text, 1);
    EXPECT_TRUE(take_left_for_menu().empty()) << text;
    EXPECT_EQ(std::getenv(kAfterRunVariable), nullptr) << text;
  }
}

}  // namespace
}  // namespace tal
