/*
 * Runs reports and file helpers against real files in a test folder and compares the raw bytes, so
 * line ends and blanks count. The failure cases separate what throws FileError from what merely
 * returns false.
 */
#include "common/report_file.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::TestFolder;

TEST(ReportFile, ReplaceAppendAndReadBack) {
  TestFolder folder;
  ReportFile first = ReportFile::replace(folder / "WINNER.FIL");
  first.line("TITLE");
  first.print("A");
  // After "A" the next column is 2, so reaching column 4 takes two blanks.
  first.tab(4);
  first.print("B\n");
  first.form_feed();
  first.close();
  EXPECT_EQ(folder.read("WINNER.FIL"), "TITLE\r\nA  B\r\n\f\r\n");

  ReportFile more = ReportFile::append(folder / "WINNER.FIL");
  more.line("MORE");
  more.close();
  EXPECT_EQ(read_lines(folder / "WINNER.FIL"), (std::vector<std::string>{"TITLE", "A  B", "\f", "MORE"}));

  ReportFile again = ReportFile::replace(folder / "WINNER.FIL");
  again.line("NEW");
  again.close();
  EXPECT_EQ(folder.read("WINNER.FIL"), "NEW\r\n");
  // The replacement goes through this temporary name, which the rename must use up.
  EXPECT_FALSE(folder.has("WINNER.FIL.tmp"));
}

TEST(ReportFile, UnclosedReportLeavesNothingBehind) {
  TestFolder folder;
  folder.write("PRINT.FIL", "KEPT\r\n");
  {
    // The inner scope destroys the report unclosed before the file is read again.
    ReportFile half = ReportFile::append(folder / "PRINT.FIL");
    half.line("HALF A SECTION");
  }
  EXPECT_EQ(folder.read("PRINT.FIL"), "KEPT\r\n");
}

TEST(ReportFile, FailuresAreReported) {
  TestFolder folder;
  ReportFile nowhere = ReportFile::append(folder / "missing" / "PRINT.FIL");
  nowhere.line("X");
  // Closing does not create the missing folder; the failure appears here and not at line(), which
  // only fills memory.
  EXPECT_THROW(nowhere.close(), FileError);
  EXPECT_THROW(read_lines(folder / "NONE.FIL"), FileError);
  EXPECT_FALSE(delete_file(folder / "NONE.FIL"));
  folder.write("OLD.FIL", "x");
  EXPECT_TRUE(delete_file(folder / "OLD.FIL"));
  EXPECT_FALSE(folder.has("OLD.FIL"));
}

TEST(TypedFile, NameMatchesInAnyCaseWhenUnique) {
  TestFolder folder;
  folder.write("Contest.doc", "x");
  EXPECT_EQ(typed_file(folder.path(), "CONTEST.DOC"), folder / "Contest.doc");
  EXPECT_EQ(typed_file(folder.path(), "Contest.doc"), folder / "Contest.doc");
  // With no match the typed name comes back, although no such file exists.
  EXPECT_EQ(typed_file(folder.path(), "OTHER.DOC"), folder / "OTHER.DOC");
  folder.write("CONTEST.Doc", "y");
  EXPECT_EQ(typed_file(folder.path(), "contest.DOC"), folder / "contest.DOC");  // two matches: none chosen
}

}  // namespace
}  // namespace tal
