// Every program's whole scripted dialogue, cut after each of its replies:
// wherever the input ends, the run ends with its one-line notice and status
// 1, and every file is either as it was or as the whole run leaves it
// (PRINT.FIL with some of the whole run's sections, each whole).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/bad_input.h"
#include "tests/child_process.h"
#include "tests/process_run.h"
#include "tests/tlraw_replies.h"

namespace tal::testing {
namespace {

struct WholeDialogue {
  std::string program;
  std::vector<std::string> supplied;  // files of data/ copied in
  std::vector<std::string> replies;   // the whole run, to the hand-over
  std::string left_undone;            // what the notice says the early end left undone
};

// Tests name the program alone.
void PrintTo(const WholeDialogue& entry, std::ostream* out) { *out << entry.program; }

// One entry per program; the verification program joins with its own.
const WholeDialogue kDialogues[] = {
    {"talveron", {"TLSAMPLE.DOC"}, {"", "2", "TLSAMPLE.DOC", ""}, "nothing more was written"},
    {"talitems", {"TLSAMPLE.DOC", "TLGRAPH1.DOC"}, {"2", "", "Y", ""}, "nothing more was written"},
    {"talfixup", {"TLRAW.DOC"}, kTlrawReplies, "no corrected deck was saved"},
    {"talgraph", {"TLAVERAG.DOC", "TLGRAPH2.DOC"}, {"", ""}, "nothing more was written"},
    {"tl", {}, {"9", "BYE"}, ""},
};

struct CutRun {
  ChildEnd end;
  std::string err;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;
};

CutRun run_cut(const WholeDialogue& dialogue, std::size_t replies) {
  TestFolder folder;
  for (const std::string& name : dialogue.supplied) folder.copy_in("data/" + name, name);
  folder.write("PRINT.FIL", "AN EARLIER SECTION\r\n\f\r\n");
  CutRun run;
  run.before = files_in(folder);
  ChildProcess child(folder, dialogue.program, {.path = stand_in_menu(folder), .file_size_limit = {}});
  for (std::size_t i = 0; i < replies; ++i) child.send(dialogue.replies[i] + "\n");
  run.end = child.finish();
  run.err = child.err;
  run.after = files_in(folder);
  return run;
}

class InputEnding : public ::testing::TestWithParam<WholeDialogue> {};

TEST_P(InputEnding, AtEveryPromptLosesNothing) {
  const WholeDialogue& dialogue = GetParam();
  const bool menu = dialogue.program == "tl";
  const CutRun whole = run_cut(dialogue, dialogue.replies.size());
  ASSERT_TRUE(whole.end.exited(0)) << whole.err;
  EXPECT_EQ(whole.after.count("MENU.RAN"), menu ? 0u : 1u);

  const std::string notice = dialogue.program + ": the input ended while a reply was awaited; " +
                             dialogue.left_undone + ".\n";
  for (std::size_t cut = 0; cut < dialogue.replies.size(); ++cut) {
    SCOPED_TRACE("input ended after " + std::to_string(cut) + " replies");
    const CutRun run = run_cut(dialogue, cut);
    // The menu program takes the end of its input for BYE.
    EXPECT_TRUE(run.end.exited(menu ? 0 : 1)) << "status " << run.end.status << ", signal " << run.end.signal;
    EXPECT_EQ(run.err, menu ? "" : notice);
    expect_nothing_lost(run.before, run.after, "");
    for (const auto& [name, bytes] : run.after) {
      const std::string was = run.before.count(name) ? run.before.at(name) : "";
      const auto whole_file = whole.after.find(name);
      const std::string at_end = whole_file == whole.after.end() ? was : masked_clock(whole_file->second);
      const std::string now = masked_clock(bytes);
      if (name == "PRINT.FIL") {
        EXPECT_EQ(at_end.compare(0, now.size(), now), 0) << "PRINT.FIL is no part of the whole run's";
      } else {
        EXPECT_TRUE(bytes == was || now == at_end) << name << " is neither as it was nor whole";
      }
    }
    EXPECT_EQ(run.after.count("MENU.RAN"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, InputEnding, ::testing::ValuesIn(kDialogues),
                         [](const auto& info) { return info.param.program; });

}  // namespace
}  // namespace tal::testing
