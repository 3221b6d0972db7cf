// The menu program run as a process: a whole contest scripted through it,
// into a program and back.
#include <gtest/gtest.h>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

// Every reply after the menu's goes to the program it starts, and the
// replies after that program's to the menu it hands back to.
TEST(MenuProcess, ScriptedRunGoesThroughTheScoringProgramAndBack) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  const ProcessResult run = run_program(folder, "tl", "2\n\n1\nTLSAMPLE.DOC\n\nBYE\n", TAL_BIN_DIR);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string menu_prompt = "Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? ";
  const auto scored = run.out.find("DATA FILES GENERATED");
  ASSERT_NE(scored, std::string::npos) << run.out;
  EXPECT_LT(run.out.find(menu_prompt + "2\n"), run.out.find("TEST DATA FILE NAME? TLSAMPLE.DOC\n"));
  EXPECT_GT(run.out.find(menu_prompt + "BYE\n"), scored);
  EXPECT_EQ(run.out.substr(run.out.size() - 4), "BYE\n");
  EXPECT_EQ(masked_clock(folder.read("PRINT.FIL")), masked_clock(golden("tlsample_print.fil")));
  EXPECT_EQ(masked_clock(folder.read("WINNER.FIL")), golden("tlsample_winner.fil"));
}

}  // namespace
}  // namespace tal::testing
