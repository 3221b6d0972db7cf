// What a program did, shown by the menu after the hand-over: at a real
// terminal (tmux) on the menu screen, and in a scripted run's transcript.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/program/after_run.h"

#include "tests/process_run.h"
#include "tests/tmux_window.h"

namespace tal::testing {
namespace {

const std::string kMenuPrompt = "       Please enter 1, 2, 3, 4, 5, 6, 7, or BYE?";
const std::string kAuditFindings = "       ! Missing test numbers: 4, 9, 10, 17";

// The menu started at a terminal, with the programs beside it.
bool start_menu(TmuxWindow& window, const std::string& program) {
  window.copy_program(program);
  return window.start("tl") && window.shows(kMenuPrompt);
}

TEST(AfterRunTerminal, MenuShowsTheCorrectedDeckAndItsRecordCount) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  // An F at item 2 of the only answer card.
  std::ofstream(window.folder() / "RAW.DOC", std::ios::binary) << "555003000 ABC\r\n"
                                                               << "666000000 AAA\r\n"
                                                               << "001001001 AFC\r\n";
  ASSERT_TRUE(start_menu(window, "talfixup")) << window.shown();
  // A menu started by hand shows nothing below its prompt.
  EXPECT_EQ(window.row(19), "") << window.shown();
  window.keys("1 Enter");
  ASSERT_TRUE(window.shows("INSTRUCTIONS (Y, [N])?")) << window.shown();
  window.keys("Enter RAW.DOC Enter 3 Enter Enter Enter");
  ASSERT_TRUE(window.shows(" 2?")) << window.shown();
  // The mark, then no missing test, no recheck, no scroll; a new name.
  window.keys("B Enter Enter Enter Enter");
  ASSERT_TRUE(window.shows("CORRECTED DATA FILE NAME [RAW.DOC]?")) << window.shown();
  window.keys("CONTEST.DOC Enter");
  ASSERT_TRUE(window.shows("talfixup wrote CONTEST.DOC (3 records)")) << window.shown();
  // The list and the prompt keep their rows; the summary stands below.
  EXPECT_EQ(window.row(7), "       (1)  talfixup     correct the card reader's output");
  EXPECT_EQ(window.row(17), kMenuPrompt);
  EXPECT_EQ(window.row(19), "       talfixup wrote CONTEST.DOC (3 records)");
  // The cursor waits after the prompt.
  EXPECT_EQ(window.cursor(), std::make_pair(17, 50));
  EXPECT_EQ(read_file(window.folder() / "CONTEST.DOC"), "555003000 ABC\r\n666000000 AAA\r\n001001001 ABC\r\n");
  window.keys("BYE Enter");
  EXPECT_TRUE(window.shows("tl ended with status 0")) << window.shown();
}

TEST(AfterRunTerminal, MenuShowsTheMissingTestNumbersThatAuditCsvKeeps) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  std::filesystem::copy_file(source_path("data/TLAUDIT.DOC"), window.folder() / "TLAUDIT.DOC");
  ASSERT_TRUE(start_menu(window, "talveron")) << window.shown();
  window.keys("2 Enter");
  ASSERT_TRUE(window.shows("Please press <ENTER> key to continue?")) << window.shown();
  window.keys("Enter Enter TLAUDIT.DOC Enter");
  ASSERT_TRUE(window.shows("DATA FILES GENERATED")) << window.shown();
  window.keys("Enter");
  ASSERT_TRUE(window.shows(kAuditFindings)) << window.shown();
  EXPECT_EQ(window.row(17), kMenuPrompt);
  EXPECT_EQ(window.row(19), "       talveron wrote PRINT.FIL, AUDIT.CSV, WINNER.FIL, SCORES.CSV,");
  EXPECT_EQ(window.row(20), "         SCHOOL.FIL, SCHOOLS.CSV");
  EXPECT_EQ(window.row(21), kAuditFindings);
  const std::string audit = read_file(window.folder() / "AUDIT.CSV");
  for (const char* row : {"\r\n4,missing\r\n", "\r\n9,missing\r\n", "\r\n10,missing\r\n", "\r\n17,missing\r\n",
                          "\r\n18,present\r\n"}) {
    EXPECT_NE(audit.find(row), std::string::npos) << row << audit;
  }
  window.keys("BYE Enter");
  EXPECT_TRUE(window.shows("tl ended with status 0")) << window.shown();
}

// The scoring program hands over to the menu on PATH, which shows the
// same lines in the transcript; the menu's own next screen shows them
// again, and a menu started by hand shows none.
TEST(AfterRunScripted, TranscriptShowsTheSummaryBelowTheMenu) {
  TestFolder folder;
  folder.copy_in("data/TLAUDIT.DOC", "TLAUDIT.DOC");
  const ProcessResult run = run_program(folder, "talveron", "\n2\nTLAUDIT.DOC\n\n9\nBYE\n", TAL_BIN_DIR);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string summary = "-\n       talveron wrote PRINT.FIL, AUDIT.CSV, WINNER.FIL, SCORES.CSV,\n"
                              "         SCHOOL.FIL, SCHOOLS.CSV\n" +
                              kAuditFindings + "\n" + kMenuPrompt + " 9\n";
  EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
  EXPECT_EQ(occurrences(run.out, kAuditFindings), 2) << run.out;
  EXPECT_EQ(folder.read("AUDIT.CSV").rfind("test,status\r\n1,present\r\n2,present\r\n3,present\r\n4,missing\r\n", 0), 0u);

  const ProcessResult by_hand = run_program(folder, "tl", "BYE\n", TAL_BIN_DIR);
  EXPECT_EQ(by_hand.status, 0) << by_hand.err;
  EXPECT_EQ(by_hand.out.find(" wrote "), std::string::npos) << by_hand.out;

  // Nor does one whose environment holds lines that another process left
  // (here this test's), as an exported variable would bring them.
  ::setenv(kAfterRunVariable, ("process " + std::to_string(::getpid()) + "\ntalveron wrote PRINT.FIL\n").c_str(), 1);
  const ProcessResult inherited = run_program(folder, "tl", "BYE\n", TAL_BIN_DIR);
  ::unsetenv(kAfterRunVariable);
  EXPECT_EQ(inherited.status, 0) << inherited.err;
  EXPECT_EQ(inherited.out.find(" wrote "), std::string::npos) << inherited.out;
}

// Every program leaves its files for the menu: the item analysis, which
// used to return without a word, and the verification and graph programs.
TEST(AfterRunScripted, EveryProgramNamesTheFilesItWrote) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  folder.copy_in("data/TLGRAPH1.DOC", "TLGRAPH1.DOC");
  const ProcessResult items = run_program(folder, "talitems", "2\nTLSAMPLE.DOC\n\n\nBYE\n", TAL_BIN_DIR);
  EXPECT_EQ(items.status, 0) << items.err;
  EXPECT_NE(items.out.find("talitems wrote PRINT.FIL, TEST.CSV, SCORES.SVG, ITEMS.CSV, OPTIONS.CSV,\n"
                           "         REVIEW.FIL\n"), std::string::npos)
      << items.out;
  folder.copy_in("data/TLAVERAG.DOC", "TLAVERAG.DOC");
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  const ProcessResult graph = run_program(folder, "talgraph", "\n\nBYE\n", TAL_BIN_DIR);
  EXPECT_EQ(graph.status, 0) << graph.err;
  EXPECT_NE(graph.out.find("talgraph wrote PRINT.FIL, TEAMS.SVG, TEAMS2.SVG\n"), std::string::npos) << graph.out;
  folder.write("NOTABLE.DOC", "no table here\r\n");
  const ProcessResult none = run_program(folder, "talgraph", "NOTABLE.DOC\n\nBYE\n", TAL_BIN_DIR);
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_NE(none.out.find("talgraph wrote no file\n       ! No AVERAGE OF ALL SCORES table was found in NOTABLE.DOC.\n"),
            std::string::npos)
      << none.out;
}

}  // namespace
}  // namespace tal::testing
