// The item analysis program run as a process, its replies on standard input.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

struct SampleFolder : TestFolder {
  SampleFolder() {
    copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
    copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  }
};

TEST(TalitemsProcess, SampleDeckThroughAllThreeReports) {
  SampleFolder folder;
  // Keep PRINT.FIL, the practice deck, the item analysis, the plot.
  const ProcessResult run = run_program(folder, "talitems", "2\r\n\r\nY\r\n\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // No menu program on PATH: a one-line notice.
  EXPECT_NE(run.err.find("tl"), std::string::npos);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.out.find("TEST DATA FILE NAME? \n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SCORING 60 TESTS:"), std::string::npos);
  EXPECT_NE(run.out.find("ITEM ANALYSIS  ([Y], N)? Y\n 50  QUESTIONS BEING ANALYZED"), std::string::npos);
  EXPECT_NE(run.out.find("Plotting Scores High: 100  to Low:"), std::string::npos);

  const std::string print = folder.read("PRINT.FIL");
  EXPECT_EQ(occurrences(print, "\r\n\f\r\n"), 3);
  EXPECT_EQ(print.find("FREQ  SCORE  HISTOGRAM\r\n"), 0u);
  EXPECT_NE(print.find("NUMBER =              60\r\n\f\r\n" + std::string(31, ' ') + "ITEM ANALYSIS\r\n"),
            std::string::npos);
  EXPECT_NE(print.find(" (3.84 = 5% LEVEL OF SIGNIFICANCE)\r\n\f\r\n"), std::string::npos);
  EXPECT_EQ(masked_clock(print), golden("talitems_sample_print.fil"));
}

TEST(TalitemsProcess, InputEndingEarlyKeepsTheWrittenSections) {
  SampleFolder folder;
  folder.write("PRINT.FIL", "KEPT\r\n");
  // The input ends at the item analysis question, after the histogram.
  const ProcessResult run = run_program(folder, "talitems", "\n\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  const std::string print = folder.read("PRINT.FIL");
  EXPECT_EQ(print.substr(0, 6), "KEPT\r\n");
  EXPECT_EQ(occurrences(print, "\f"), 1);
  EXPECT_EQ(print.substr(print.size() - 3), "\f\r\n");
}

TEST(TalitemsProcess, DecliningThePlotHandsOverToTheMenuProgram) {
  SampleFolder folder;
  const ProcessResult run = run_program(folder, "talitems", "1\n\nN\nN\n", stand_in_menu(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("MENU.RAN"), "started\n");
  EXPECT_EQ(occurrences(folder.read("PRINT.FIL"), "\f"), 1);  // the histogram block alone
}

}  // namespace
}  // namespace tal::testing
