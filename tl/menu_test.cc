#include "tl/menu.h"

#include <gtest/gtest.h>

#include "common/memory_console.h"

namespace tal::menu {
namespace {

const auto only_talveron = [](const std::string& name) { return name == "talveron"; };

TEST(Menu, ListsEveryProgramWithItsNumber) {
  MemoryConsole c({"2"});
  EXPECT_EQ(choose_program(c, only_talveron), "talveron");
  EXPECT_EQ(c.screen().row_text(7), "       (1)  talfixup     correct the card reader's output");
  EXPECT_EQ(c.screen().row_text(11).substr(0, 20), "       (5)  talgraph");
  EXPECT_EQ(c.screen().row_text(12), "       (6)  talreport    the results as a web page and a workbook");
}

TEST(Menu, ProgramThatIsNotThereGetsANotice) {
  MemoryConsole c({"4", "9", "x", "2"});
  EXPECT_EQ(choose_program(c, only_talveron), "talveron");
  const std::string shown = c.transcript();
  EXPECT_NE(shown.find("talcheck is not installed yet; please choose another program."), std::string::npos);
  EXPECT_NE(shown.find("Please choose a program by its number, 1 to 6."), std::string::npos);
  EXPECT_EQ(c.bells(), 3);
}

TEST(Menu, EndsOnByeOrAtTheEndOfInput) {
  MemoryConsole bye({"bye"});
  EXPECT_EQ(choose_program(bye, only_talveron), std::nullopt);
  MemoryConsole ended({"", ""});
  EXPECT_EQ(choose_program(ended, only_talveron), std::nullopt);
}

}  // namespace
}  // namespace tal::menu
