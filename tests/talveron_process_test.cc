// The scoring program run as a process, its replies on standard input.
#include <gtest/gtest.h>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

TEST(TalveronProcess, DuplicatesDeckWritesAnswerSheetsAndStops) {
  TestFolder folder;
  folder.copy_in("tests/decks/DUPLICATE.DOC", "DUPLICATE.DOC");
  // These replies end in CR LF, where the other tests send a bare LF. The echo checked below has
  // the newline right after the name, so the CR must not be kept as part of the reply.
  const ProcessResult run = run_program(folder, "talveron", "\r\n1\r\nDUPLICATE.DOC\r\n\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("TEST DATA FILE NAME? DUPLICATE.DOC\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" 2 duplicate number(s)."), std::string::npos);
  // No menu program on PATH: a one-line notice.
  EXPECT_NE(run.err.find("tl"), std::string::npos);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  // The golden text is masked as well, so a clock reading stored in it doesn't matter. The sample
  // deck's golden files are compared as stored and must already hold the masked form.
  EXPECT_EQ(masked_clock(folder.read("PRINT.FIL")), masked_clock(golden("duplicate_print.fil")));
}

TEST(TalveronProcess, SampleDeckRunsToTheDataFilesGenerated) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  const ProcessResult run = run_program(folder, "talveron", "\n2\nTLSAMPLE.DOC\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("DATA FILES GENERATED"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("****** 058 HAS NO TEAM OF THREE ******"), std::string::npos);
  EXPECT_EQ(masked_clock(folder.read("WINNER.FIL")), golden("tlsample_winner.fil"));
  EXPECT_EQ(masked_clock(folder.read("SCHOOL.FIL")), golden("tlsample_school.fil"));
  // The answer sheets, the histogram, the scores by school and the
  // all-school table, in that order.
  EXPECT_EQ(masked_clock(folder.read("PRINT.FIL")), golden("tlsample_print.fil"));
}

TEST(TalveronProcess, InputEndingEarlyStopsWithStatusOne) {
  TestFolder folder;
  // Choice 2 must leave an existing PRINT.FIL alone, and so must the early end: the replies run
  // out right after the choice, before a deck is named.
  folder.write("PRINT.FIL", "KEPT\r\n");
  const ProcessResult run = run_program(folder, "talveron", "\n2\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(folder.read("PRINT.FIL"), "KEPT\r\n");
}

TEST(TalveronProcess, HandsOverToTheMenuProgramOnPath) {
  TestFolder folder;
  const ProcessResult run = run_program(folder, "talveron", "\nBYE\n", stand_in_menu(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  // The marker file shows that the menu really ran, apart from what was printed.
  EXPECT_EQ(folder.read("MENU.RAN"), "started\n");
  // The extra 1 takes in the final newline, so the menu's text has to be the very last output.
  // Anything the scoring program printed after it would fail here.
  EXPECT_EQ(run.out.substr(run.out.size() - kMenuTookOver.size() - 1), kMenuTookOver + "\n");
}

}  // namespace
}  // namespace tal::testing
