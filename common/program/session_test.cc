#include "common/program/session.h"

#include <gtest/gtest.h>

#include "common/console/hand_over.h"
#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::DialogueRun;
using testing::TestFolder;

// A stage that keeps CONFIRM.FIL open while it asks its question: BYE hands
// over, any other reply ends the run normally, and no reply at all ends the
// input. PRINT.FIL gets a section that is opened and closed in between.
void confirm_stages(Session& session) {
  ReportFile confirm = session.open_report("CONFIRM.FIL", WriteMode::kReplace);
  confirm.line("RANKING LIST");
  ReportFile print = session.open_report("PRINT.FIL", WriteMode::kAppend);
  print.line("SECTION");
  print.close();
  confirm.line("PAIRED REPORT");
  if (session.console.prompt("Continue or BYE") == "BYE") hand_over();
  confirm.line("LAST LINE");
}

TEST(OpenReports, HandOverWritesTheOpenReportAndAnEarlyEndDropsIt) {
  struct Case {
    std::vector<std::string> replies;
    bool handed_over;
    bool input_ended;
    const char* confirm;  // CONFIRM.FIL afterwards, nullptr for none
  } cases[] = {
      {{"BYE"}, true, false, "RANKING LIST\r\nPAIRED REPORT\r\n"},
      {{""}, false, false, "RANKING LIST\r\nPAIRED REPORT\r\nLAST LINE\r\n"},
      {{}, false, true, nullptr},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    DialogueRun d(folder, c.replies);
    if (c.input_ended) {
      EXPECT_THROW(d.run(&confirm_stages), InputEnded);
    } else {
      EXPECT_EQ(d.run(&confirm_stages), c.handed_over);
    }
    EXPECT_EQ(folder.has("CONFIRM.FIL"), c.confirm != nullptr);
    if (c.confirm) {
      EXPECT_EQ(folder.read("CONFIRM.FIL"), c.confirm);
    }
    // The closed section is written once, whatever the end.
    EXPECT_EQ(folder.read("PRINT.FIL"), "SECTION\r\n");
    EXPECT_TRUE(d.session.open_reports.empty());
  }
}

// Two open sections of one file, the inner one left first.
void two_open_sections(Session& session) {
  ReportFile outer = session.open_report("PRINT.FIL", WriteMode::kAppend);
  outer.line("OPENED FIRST");
  ReportFile inner = session.open_report("PRINT.FIL", WriteMode::kAppend);
  inner.line("OPENED SECOND");
  // A report moved elsewhere is written once, from where it went.
  ReportFile moved = std::move(inner);
  hand_over();
}

TEST(OpenReports, WrittenInTheOrderTheyWereOpened) {
  TestFolder folder;
  folder.write("PRINT.FIL", "EARLIER\r\n");
  DialogueRun d(folder, {});
  EXPECT_TRUE(d.run(&two_open_sections));
  EXPECT_EQ(folder.read("PRINT.FIL"), "EARLIER\r\nOPENED FIRST\r\nOPENED SECOND\r\n");
}

void report_into_missing_folder(Session& session) {
  ReportFile lost = session.open_report("missing/CONFIRM.FIL", WriteMode::kReplace);
  lost.line("X");
  ReportFile kept = session.open_report("CONFIRM.FIL", WriteMode::kReplace);
  kept.line("KEPT");
  hand_over();
}

// The open reports are one set of files: one that cannot be written keeps
// the others from being written, and the older file stays as it was.
TEST(OpenReports, AReportThatCannotBeWrittenKeepsTheOthersAsTheyWere) {
  TestFolder folder;
  folder.write("CONFIRM.FIL", "OLDER\r\n");
  DialogueRun d(folder, {});
  EXPECT_THROW(d.run(&report_into_missing_folder), FileError);
  EXPECT_EQ(folder.read("CONFIRM.FIL"), "OLDER\r\n");
}

}  // namespace
}  // namespace tal
