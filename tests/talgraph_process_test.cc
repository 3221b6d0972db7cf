// The team graph program run as a process on the PRINT.FIL that the scoring
// program wrote: the two meet only through the all-school table's columns.
#include <gtest/gtest.h>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

TEST(TalgraphProcess, GraphsTheScoringProgramsTableOnceEachRun) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  const ProcessResult scoring = run_program(folder, "talveron", "\n2\nTLSAMPLE.DOC\n\n");
  ASSERT_EQ(scoring.status, 0) << scoring.err;
  const std::string scored = folder.read("PRINT.FIL");

  const ProcessResult first = run_program(folder, "talgraph", "PRINT.FIL\n\n");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("All graphs are at the end of the PRINT.FIL."), std::string::npos) << first.out;
  EXPECT_EQ(folder.read("TEMPRINT.FIL"), scored);
  const std::string once = folder.read("PRINT.FIL");
  ASSERT_EQ(once.substr(0, scored.size()), scored);
  const std::string graph = once.substr(scored.size());
  EXPECT_EQ(masked_clock(graph), golden("talgraph_tlsample_graph.fil"));

  // The second run finds the graph of the first among the tables and passes
  // it over: PRINT.FIL grows by the same graph once more.
  const ProcessResult second = run_program(folder, "talgraph", "print.fil\n\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(folder.read("TEMPRINT.FIL"), once);
  EXPECT_EQ(folder.read("PRINT.FIL"), once + graph);
}

// A file without a table: the file named, nothing written, and the
// hand-over to the menu with status 0, as after graphs.
TEST(TalgraphProcess, FileWithoutATableHandsOverHavingWrittenNothing) {
  TestFolder folder;
  const TestFolder menu;
  folder.write("NOTES.DOC", "no table here\r\n");
  const ProcessResult run = run_program(folder, "talgraph", "NOTES.DOC\n\n", stand_in_menu(menu));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("No AVERAGE OF ALL SCORES table was found in NOTES.DOC."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("All graphs are at the end"), std::string::npos);
  EXPECT_NE(run.out.find(kMenuTookOver), std::string::npos);
  EXPECT_FALSE(folder.has("PRINT.FIL"));
  EXPECT_FALSE(folder.has("TEAMS.SVG"));
  EXPECT_EQ(folder.read("NOTES.DOC"), "no table here\r\n");
}

}  // namespace
}  // namespace tal::testing
