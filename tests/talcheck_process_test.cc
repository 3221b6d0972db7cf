// The verification program run as a process on the practice deck, its
// replies on standard input, through every stage.
#include <gtest/gtest.h>

#include "tests/process_run.h"

namespace tal::testing {
namespace {

TEST(TalcheckProcess, PracticeDeckThroughEveryStage) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  // The practice deck in Normal order; the similarity report with its
  // default limits and one continue prompt; the bar graph; the uniqueness
  // report with its default limits and reports; the collation; one named
  // pair; the end.
  const std::string replies =
      "\n\n\n"
      "\n\n\n\n\n" "\n" "\n"
      "\n\n"
      "\n\n\n\n"
      "\n"
      "E\n012001009,027001013\n\n\n";
  const ProcessResult run = run_program(folder, "talcheck", replies, stand_in_menu(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("MENU.RAN"), "started\n");
  EXPECT_NE(run.out.find(" 60 cards with 5 or more marks each.\n"), std::string::npos) << run.out;
  EXPECT_EQ(occurrences(run.out, "(C)ontinue or (R)eset Discrimination Limits? "), 1);
  EXPECT_NE(run.out.find(" 4  reports in CONFIRM.FIL \n"), std::string::npos);
  EXPECT_NE(run.out.find(" 16  reports added to CONFIRM.FIL\n"), std::string::npos);
  EXPECT_NE(run.out.find("The above report was added to the CONFIRM.FIL\n"), std::string::npos);
  EXPECT_EQ(masked_clock(folder.read("SIMILAR.FIL")), golden("talcheck_tlsample_similar.fil"));
  EXPECT_EQ(masked_clock(folder.read("BARGRAPH.FIL")), golden("talcheck_tlsample_bargraph.fil"));
  EXPECT_EQ(masked_clock(folder.read("CONFIRM.FIL")), golden("talcheck_tlsample_confirm.fil"));
}

TEST(TalcheckProcess, InputEndingEarlyDropsTheOpenConfirmFile) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  folder.write("CONFIRM.FIL", "OLDER\r\n");
  // The similarity stage skipped, the bar graph skipped; the input ends at
  // the list count, with CONFIRM.FIL open.
  const ProcessResult run = run_program(folder, "talcheck", "\n\n\nN\n2\n\n\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder.read("CONFIRM.FIL"), "OLDER\r\n");
  EXPECT_FALSE(folder.has("SIMILAR.FIL"));
  EXPECT_FALSE(folder.has("BARGRAPH.FIL"));
}

}  // namespace
}  // namespace tal::testing
