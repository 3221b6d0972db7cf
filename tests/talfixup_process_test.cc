// The correction program run as a process, its replies on standard input:
// the blanks of verbatim replies reach it as typed, and an input that ends
// early leaves the raw deck as it was.
#include <gtest/gtest.h>

#include "tests/process_run.h"
#include "tests/tlraw_replies.h"

namespace tal::testing {
namespace {

std::string script(std::size_t replies) {
  std::string text;
  for (std::size_t i = 0; i < replies; ++i) text += kTlrawReplies[i] + "\n";
  return text;
}

TEST(TalfixupProcess, CorrectsThePracticeDeckAndHandsOver) {
  TestFolder folder;
  folder.copy_in("data/TLRAW.DOC", "TLRAW.DOC");
  const ProcessResult run = run_program(folder, "talfixup", script(kTlrawReplies.size()), stand_in_menu(folder));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.read("TLRAW.DOC"), golden("talfixup_tlraw_corrected.doc"));
  EXPECT_EQ(folder.read("MENU.RAN"), "started\n");
  EXPECT_NE(run.out.find("\n 22?  \n"), std::string::npos);  // a blank kept as the reply
}

TEST(TalfixupProcess, InputEndingEarlySavesNothingAndSaysSo) {
  TestFolder folder;
  folder.copy_in("data/TLRAW.DOC", "TLRAW.DOC");
  const ProcessResult run = run_program(folder, "talfixup", script(20), stand_in_menu(folder));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talfixup: the input ended while a reply was awaited; no corrected deck was saved.\n");
  EXPECT_EQ(folder.read("TLRAW.DOC"), read_file(source_path("data/TLRAW.DOC")));
  EXPECT_FALSE(folder.has("MENU.RAN"));
}

}  // namespace
}  // namespace tal::testing
