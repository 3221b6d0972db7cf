/*
 * Checks what the operator sees when PRINT.FIL cannot be deleted, by putting a folder in its place
 * and reading the screen afterwards.
 */
#include "common/program/print_file_choice.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::DialogueRun;
using testing::TestFolder;

void scoring_choice(Session& session) { choose_print_file(session, ChoiceForm::kScoring); }

TEST(PrintFileChoice, AFolderNamedPrintFilIsNotDeleted) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "PRINT.FIL");
  // The 1 asks for the deletion; the empty reply answers the wait for <ENTER> after the failure
  // message.
  DialogueRun d(folder, {"1", ""});
  EXPECT_TRUE(d.run(&scoring_choice));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "PRINT.FIL"));
  const Screen& s = d.console.screen();
  EXPECT_EQ(s.row_text(5), "");  // no "OLD PRINT.FIL DELETED"
  // The message is placed at column 21, hence the 20 blanks before it.
  EXPECT_EQ(s.row_text(7), std::string(20, ' ') + "PRINT.FIL COULD NOT BE DELETED");
  EXPECT_EQ(s.row_text(8), std::string(20, ' ') + "cannot delete PRINT.FIL: Is a directory");
  EXPECT_EQ(s.row_text(10), std::string(20, ' ') + "Please press <ENTER> key to continue?");
  EXPECT_EQ(d.console.bells(), 1);
}

}  // namespace
}  // namespace tal
