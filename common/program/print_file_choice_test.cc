#include "common/program/print_file_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/test_folder.h"

namespace tal {
namespace {

using testing::DialogueRun;
using testing::TestFolder;

void scoring_choice(Session& session) { choose_print_file(session, ChoiceForm::kScoring); }

// Reply 1 refuses what every report name refuses: a folder, a symbolic link
// (whatever it leads to, or nothing) and a file nobody may write. Each
// stays as it was, and so does what a link leads to.
TEST(PrintFileChoice, AFolderALinkOrAReadOnlyPrintFilIsNotDeleted) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void(const TestFolder&)> make;
    const char* reason;
  } cases[] = {
      {"a folder", [](const TestFolder& f) { fs::create_directory(f / "PRINT.FIL"); }, "Is a directory"},
      {"a link to a file",
       [](const TestFolder& f) {
         f.write("OTHER.FIL", "ANOTHER CONTEST\r\n");
         fs::create_symlink("OTHER.FIL", f / "PRINT.FIL");
       },
       "it is a symbolic link"},
      {"a link to nothing", [](const TestFolder& f) { fs::create_symlink("GONE.FIL", f / "PRINT.FIL"); },
       "it is a symbolic link"},
      {"a read-only file",
       [](const TestFolder& f) {
         f.write("PRINT.FIL", "KEPT\r\n");
         fs::permissions(f / "PRINT.FIL", fs::perms::owner_read | fs::perms::group_read);
       },
       "it is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    c.make(folder);
    const fs::file_status before = fs::symlink_status(folder / "PRINT.FIL");
    DialogueRun d(folder, {"1", ""});
    EXPECT_TRUE(d.run(&scoring_choice));
    EXPECT_EQ(fs::symlink_status(folder / "PRINT.FIL").type(), before.type());
    if (fs::is_symlink(before)) {
      EXPECT_EQ(fs::exists(folder / "OTHER.FIL"), std::string(c.what) == "a link to a file");
    }
    const Screen& s = d.console.screen();
    EXPECT_EQ(s.row_text(5), "");  // no "OLD PRINT.FIL DELETED"
    EXPECT_EQ(s.row_text(7), std::string(20, ' ') + "PRINT.FIL COULD NOT BE DELETED");
    EXPECT_EQ(s.row_text(8), std::string(20, ' ') + "cannot delete PRINT.FIL: " + c.reason);
    EXPECT_EQ(s.row_text(10), std::string(20, ' ') + "Please press <ENTER> key to continue?");
    EXPECT_EQ(d.console.bells(), 1);
    if (std::string(c.what) == "a read-only file") {
      EXPECT_EQ(folder.read("PRINT.FIL"), "KEPT\r\n");
    }
  }
}

}  // namespace
}  // namespace tal
