// The correction program at a real terminal: a flagged line of more than 50
// items, its marker rows, a blank typed as the correction, and the terminal
// handed back restored.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/contest/clock.h"
#include "common/console/memory_console.h"
#include "talfixup/talfixup.h"
#include "tests/test_folder.h"
#include "tests/tmux_window.h"

namespace tal::talfixup {
namespace {

using tal::testing::TmuxWindow;

// Fs at items 3, 4 and 55 of 60.
const std::string kKey = "555060000 " + std::string(60, 'A');
const std::string kCard = "001001001 ABFF" + std::string(50, 'C') + "FDDDDD";
const std::vector<std::string> kToFirstFlag = {"", "RAW.DOC", "60", "", ""};

// The screen the program holds while it waits at the first flagged item.
std::vector<std::string> model_rows(const std::filesystem::path& folder) {
  MemoryConsole console(kToFirstFlag);
  FixedClock clock(tal::testing::kTestTime);
  Session session{console, clock, folder};
  EXPECT_THROW(talfixup::run(session), InputEnded);
  std::vector<std::string> rows;
  for (int r = 1; r <= Screen::kRows; ++r) rows.push_back(console.screen().row_text(r));
  return rows;
}

TEST(TalfixupTerminal, BlankTypedAtAFlaggedItemOfALongLine) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  std::ofstream(window.folder() / "RAW.DOC", std::ios::binary) << kKey << "\r\n" << kCard << "\r\n";
  ASSERT_TRUE(window.start("talfixup"));
  ASSERT_TRUE(window.shows("INSTRUCTIONS (Y, [N])?")) << window.shown();
  window.keys("Enter RAW.DOC Enter 60 Enter Enter Enter");
  ASSERT_TRUE(window.shows(" 3?")) << window.shown();

  const std::vector<std::string> rows = window.rows();
  EXPECT_EQ(rows, model_rows(window.folder())) << window.shown();
  // The line on two rows, the markers under the Fs: items 3 and 4 on the
  // first row, item 55 on the second.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[9], "2>  " + kCard.substr(0, 60));
  EXPECT_EQ(rows[10], std::string(14, ' ') + kCard.substr(60));
  EXPECT_EQ(rows[11], std::string(16, ' ') + "^^4");
  EXPECT_EQ(rows[12], std::string(18, ' ') + "^55");
  EXPECT_EQ(rows[13], " 3?");

  window.keys("Space Enter");
  ASSERT_TRUE(window.shows(" 4?")) << window.shown();
  window.keys("b Enter");
  ASSERT_TRUE(window.shows(" 55?")) << window.shown();
  // No missing test, no recheck, no scroll; saved over the raw deck.
  window.keys("c Enter Enter Enter Enter");
  ASSERT_TRUE(window.shows("CORRECTED DATA FILE NAME [RAW.DOC]?")) << window.shown();
  window.keys("Enter");
  EXPECT_TRUE(window.shows("the menu program took over\ntalfixup ended with status 0")) << window.shown();
  EXPECT_EQ(tal::testing::read_file(window.folder() / "RAW.DOC"),
            kKey + "\r\n001001001 AB B" + std::string(50, 'C') + "CDDDDD\r\n");
  window.expect_terminal_restored();
}

}  // namespace
}  // namespace tal::talfixup
