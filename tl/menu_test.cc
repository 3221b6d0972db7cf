#include "tl/menu.h"

#include <gtest/gtest.h>

#include "common/console/memory_console.h"

namespace tal::menu {
namespace {

// Stands in for the search for installed programs: number 2 can be started and the other five
// cannot.
const auto only_talveron = [](const std::string& name) { return name == "talveron"; };

TEST(Menu, ListsEveryProgramWithItsNumber) {
  MemoryConsole c({"2"});
  EXPECT_EQ(choose_program(c, only_talveron), "talveron");
  EXPECT_EQ(c.screen().row_text(7), "       (1)  talfixup     correct the card reader's output");
  EXPECT_EQ(c.screen().row_text(11).substr(0, 20), "       (5)  talgraph");
  EXPECT_EQ(c.screen().row_text(12), "       (6)  talreport    the results as a web page and a workbook");
  EXPECT_EQ(c.screen().row_text(13), "       (7)  talscan      print answer sheets; read scanned sheets into a deck");
}

TEST(Menu, ProgramThatIsNotThereGetsANotice) {
  MemoryConsole c({"4", "9", "x", "2"});
  EXPECT_EQ(choose_program(c, only_talveron), "talveron");
  const std::string shown = c.transcript();
  EXPECT_NE(shown.find("talcheck is not installed yet; please choose another program."), std::string::npos);
  EXPECT_NE(shown.find("Please choose a program by its number, 1 to 7."), std::string::npos);
  EXPECT_EQ(c.bells(), 3);
}

TEST(Menu, EndsOnByeOrAtTheEndOfInput) {
  MemoryConsole bye({"bye"});
  EXPECT_EQ(choose_program(bye, only_talveron), std::nullopt);
  // An empty reply is refused like a wrong number, so the loop asks on until the replies run out
  // and InputEnded ends it.
  MemoryConsole ended({"", ""});
  EXPECT_EQ(choose_program(ended, only_talveron), std::nullopt);
}

TEST(Menu, LastRunStandsBelowThePromptWhichKeepsItsRow) {
  const std::vector<std::string> after_run = {"talfixup wrote CONTEST.DOC (14 records)", "! a finding"};
  MemoryConsole c({"2"});
  EXPECT_EQ(choose_program(c, only_talveron, after_run), "talveron");
  MemoryConsole plain({"2"});
  EXPECT_EQ(choose_program(plain, only_talveron), "talveron");
  // The list and the prompt where a menu started by hand has them.
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(c.screen().row_text(r), plain.screen().row_text(r)) << r;
  EXPECT_EQ(c.screen().row_text(17), "       Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? 2");
  EXPECT_EQ(c.screen().row_text(18), "");
  EXPECT_EQ(c.screen().row_text(19), "       talfixup wrote CONTEST.DOC (14 records)");
  EXPECT_EQ(c.screen().row_text(20), "       ! a finding");
  EXPECT_EQ(plain.screen().row_text(19), "");
  // A scripted run's transcript shows the lines before the prompt.
  EXPECT_NE(c.transcript().find("-\n       talfixup wrote CONTEST.DOC (14 records)\n       ! a finding\n"
                                "       Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? 2\n"),
            std::string::npos)
      << c.transcript();
}

TEST(Menu, LastRunIsCutToTheRowsLeftUnderANotice) {
  std::vector<std::string> after_run;
  for (int i = 1; i <= 12; ++i) after_run.push_back("line " + std::to_string(i));
  MemoryConsole c({"9", "2"});
  EXPECT_EQ(choose_program(c, only_talveron, after_run), "talveron");
  // The notice takes two rows, the prompt goes to row 19, and rows 21 to
  // 24 hold three lines and the count of the rest; nothing scrolled.
  EXPECT_EQ(c.screen().row_text(3).substr(27), "TALVERON CONTEST PROGRAMS");
  EXPECT_EQ(c.screen().row_text(19), "       Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? 2");
  EXPECT_EQ(c.screen().row_text(21), "       line 1");
  EXPECT_EQ(c.screen().row_text(23), "       line 3");
  EXPECT_EQ(c.screen().row_text(24), "       ... and 9 more lines");
}

}  // namespace
}  // namespace tal::menu
