// The terminal console in a real pseudo-terminal: `talveron` runs in a
// detached tmux window of 80 x 25, keys are sent to it and the window's
// rows are read back.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/contest/clock.h"
#include "common/console/memory_console.h"
#include "talveron/talveron.h"
#include "tests/stand_in_program.h"
#include "tests/tmux_window.h"

namespace tal {
namespace {

namespace fs = std::filesystem;
using tal::testing::kMenuTookOver;
using tal::testing::TmuxWindow;

const std::string kOpeningPrompt = "Please press <ENTER> key to continue? ";
const std::string kChoicePrompt = "Please enter 1, [2], 3, or BYE? ";

// The screen `talveron` holds when it waits for the reply after the given
// ones: the rows as the terminal must show them.
struct ModelScreen {
  std::vector<std::string> rows;
  int row = 0;
  int column = 0;
};

// Replies that delete PRINT.FIL do so in `folder`.
ModelScreen talveron_screen(std::vector<std::string> replies, const fs::path& folder = fs::temp_directory_path()) {
  MemoryConsole console(std::move(replies));
  FixedClock clock({2024, 5, 17, 9, 30, 0});
  Session session{console, clock, folder};
  try {
    talveron::run(session);
  } catch (const InputEnded&) {
  }
  ModelScreen model{{}, console.row(), console.column()};
  for (int r = 1; r <= Screen::kRows; ++r) model.rows.push_back(console.screen().row_text(r));
  return model;
}

// The fixture is the window: tests send keys and read rows as its own.
class TerminalConsoleTest : public ::testing::Test, protected TmuxWindow {
 protected:
  void SetUp() override {
    if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts a copy of the program, `talveron` unless a test names another,
  // in a window of the given size.
  void start(int columns = Screen::kColumns, int rows = Screen::kRows, const std::string& program = "talveron") {
    ASSERT_TRUE(TmuxWindow::start(program, columns, rows)) << program;
  }

  // F1 shows the prompt's help panel, holding `marked`; any key brings
  // the screen back exactly as it was, cursor and all.
  void expect_help_restores(const std::string& marked) {
    const std::vector<std::string> before = rows();
    const auto at = cursor();
    keys("F1");
    ASSERT_TRUE(shows(marked)) << shown();
    EXPECT_TRUE(shows("Press any key to go back to the reply.")) << shown();
    keys("Space");
    EXPECT_TRUE(eventually([&] { return rows() == before; })) << shown();
    EXPECT_EQ(cursor(), at);
  }

  void expect_screen(const ModelScreen& model) {
    EXPECT_EQ(rows(), model.rows) << shown();
    EXPECT_EQ(cursor(), std::make_pair(model.row, model.column));
  }
};

TEST_F(TerminalConsoleTest, DrawsEachScreenAsTheModelHoldsIt) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  EXPECT_EQ(row(1), std::string(29, ' ') + "TALVERON SCORING");
  EXPECT_EQ(row(2), std::string(19, ' ') + "(Random Guessing to Winning Scholar)");
  EXPECT_EQ(row(3), std::string(80, '-'));
  expect_screen(talveron_screen({}));

  keys("Enter");
  ASSERT_TRUE(shows(std::string(23, ' ') + "Please enter 1, [2], 3, or BYE?")) << shown();
  EXPECT_EQ(row(3), std::string(21, ' ') + "All Analyses are Stored in PRINT.FIL");
  expect_screen(talveron_screen({""}));
}

TEST_F(TerminalConsoleTest, TypedReplyEchoesAndHandsOverWithTheTerminalRestored) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  const auto [prompt_row, prompt_end] = cursor();

  // Erasing stops at the start of the reply; Ctrl-D within a reply and
  // other function keys are ignored; "12", Left, "3" puts the 3 between.
  keys("a b BSpace BSpace BSpace x C-d y F5 Home DC BSpace 1 2 Left 3");
  const std::string typed = std::string(4, ' ') + kOpeningPrompt + "132y";
  ASSERT_TRUE(eventually([&] { return row(prompt_row) == typed; })) << shown();
  EXPECT_EQ(cursor(), std::make_pair(prompt_row, prompt_end + 2));

  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  keys("3 Enter");
  EXPECT_TRUE(shows(kChoicePrompt + "3")) << shown();
  EXPECT_TRUE(shows(kMenuTookOver + "\ntalveron ended with status 0")) << shown();
  expect_terminal_restored();
}

TEST_F(TerminalConsoleTest, CtrlCAtAPromptRestoresTheTerminal) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("a C-c");
  EXPECT_TRUE(shows("talveron ended with status 130")) << shown();
  expect_terminal_restored();
}

TEST_F(TerminalConsoleTest, CtrlDAtAPromptHandsOverToTheMenu) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("C-d");
  EXPECT_TRUE(shows(kMenuTookOver + "\ntalveron ended with status 0")) << shown();
  EXPECT_EQ(shown().find("the input ended"), std::string::npos) << shown();
  expect_terminal_restored();
}

// The real menu starts the scoring program beside it; Ctrl-D there goes
// back to the menu, and Ctrl-D at the menu ends the suite.
TEST_F(TerminalConsoleTest, CtrlDLeavesTheProgramForTheMenuAndTheMenuForTheShell) {
  copy_program("talveron");
  start(Screen::kColumns, Screen::kRows, "tl");
  const std::string menu_prompt = "Please enter 1, 2, 3, 4, 5, 6, 7, or BYE?";
  ASSERT_TRUE(shows(menu_prompt)) << shown();
  keys("2 Enter");
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("C-d");
  ASSERT_TRUE(shows(menu_prompt)) << shown();
  keys("C-d");
  EXPECT_TRUE(shows("tl ended with status 0")) << shown();
  expect_terminal_restored();
}

TEST_F(TerminalConsoleTest, StandardWindowOfTwentyFourRowsGetsNoNotice) {
  start(Screen::kColumns, Screen::kRows - 1);
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  EXPECT_EQ(shown().find("This window is"), std::string::npos) << shown();
  ModelScreen model = talveron_screen({});
  model.rows.pop_back();  // row 25, outside the viewport, stays empty
  expect_screen(model);

  // The screens after the hand-over's neighbour, the PRINT.FIL choice,
  // fit too.
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  model = talveron_screen({""});
  model.rows.pop_back();
  expect_screen(model);
}

// After the window was made small and large again, the terminal shows the
// screen as the model holds it, with nothing left over.
TEST_F(TerminalConsoleTest, ResizedWindowIsDrawnAgainFromTheScreen) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  // Typed into the small window, the reply's letters land where that
  // window puts them.
  resize(50, 12);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  keys("x y");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  resize(Screen::kColumns, Screen::kRows);
  ModelScreen model = talveron_screen({""});
  std::string& prompt_row = model.rows[model.row - 1];
  prompt_row.resize(model.column - 1, ' ');
  prompt_row += "xy";
  model.column += 2;
  EXPECT_TRUE(eventually([&] { return rows() == model.rows; })) << shown();
  expect_screen(model);
}

// Text that another program put on the terminal goes at the next cleared
// screen, and at once on Ctrl-L.
TEST_F(TerminalConsoleTest, ClearedScreenAndCtrlLRemoveWhatOthersWrote) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  disturb("\x1b[23;60HSTRAY TEXT\x1b[25;1Hstray prompt$ ");
  ASSERT_TRUE(shows("STRAY TEXT")) << shown();
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  EXPECT_TRUE(eventually([&] { return shown().find("stray") == std::string::npos; })) << shown();
  expect_screen(talveron_screen({""}));

  disturb("\x1b[1;1HSTRAY TEXT");
  ASSERT_TRUE(shows("STRAY TEXT")) << shown();
  keys("C-l");
  EXPECT_TRUE(eventually([&] { return shown().find("STRAY") == std::string::npos; })) << shown();
  expect_screen(talveron_screen({""}));
}

// A key typed during the pause after "NEW PRINT.FIL READY" ends the pause
// and is the first letter of the file name.
TEST_F(TerminalConsoleTest, KeyTypedDuringAPauseBelongsToTheNextReply) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  keys("1 Enter");
  ASSERT_TRUE(shows("NEW PRINT.FIL READY")) << shown();
  keys("T L S");
  const std::string typed = std::string(14, ' ') + "TEST DATA FILE NAME? TLS";
  EXPECT_TRUE(eventually([&] { return row(10) == typed; })) << shown();
}

// The window's rows with only the too-small notice in the middle of them.
std::vector<std::string> notice_only(int columns, int rows) {
  const std::string notice = "Please make the window at least 80 columns by 24 rows";
  std::vector<std::string> shown(static_cast<std::size_t>(rows));
  shown[static_cast<std::size_t>((rows + 1) / 2 - 1)] =
      std::string(static_cast<std::size_t>((columns - static_cast<int>(notice.size())) / 2), ' ') + notice;
  return shown;
}

TEST_F(TerminalConsoleTest, SmallWindowGetsANoticeUntilItIsEnlarged) {
  start(60, 20);
  ASSERT_TRUE(eventually([&] { return rows() == notice_only(60, 20); })) << shown();
  resize(Screen::kColumns, Screen::kRows);
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  expect_screen(talveron_screen({}));
}

// A window made too small at a prompt shows the notice alone, and the
// program waits: keys typed meanwhile are the reply's once the window has
// grown back, and the screen is then the undisturbed one.
TEST_F(TerminalConsoleTest, WindowShrunkAtAPromptShowsTheNoticeAndWaits) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  resize(60, 20);
  ASSERT_TRUE(eventually([&] { return rows() == notice_only(60, 20); })) << shown();
  keys("x");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(rows(), notice_only(60, 20)) << shown();

  resize(Screen::kColumns, Screen::kRows);
  ModelScreen model = talveron_screen({""});
  std::string& prompt_row = model.rows[model.row - 1];
  prompt_row.resize(model.column - 1, ' ');
  prompt_row += "x";
  model.column += 1;
  EXPECT_TRUE(eventually([&] { return rows() == model.rows; })) << shown();
  expect_screen(model);
}

TEST_F(TerminalConsoleTest, HelpOnF1AtAFileNameLimitAndYesNoPromptRestoresTheScreen) {
  std::filesystem::copy_file(tal::testing::source_path("data/TLSAMPLE.DOC"), folder() / "TLSAMPLE.DOC");
  start(Screen::kColumns, Screen::kRows, "talcheck");
  ASSERT_TRUE(shows("TEST DATA FILE NAME [TLSAMPLE.DOC] or BYE?")) << shown();
  expect_help_restores("TLSAMPLE.DOC");
  keys("Enter");
  ASSERT_TRUE(shows("Please press <ENTER> key to continue or enter BYE?")) << shown();
  keys("Enter");
  ASSERT_TRUE(shows("[N]ormal or (R)everse Student Number Sort?")) << shown();
  keys("Enter");
  ASSERT_TRUE(shows("Calculate Similarity ([Y], N)?")) << shown();
  expect_help_restores("Whether pairs of cards");
  keys("Enter");
  ASSERT_TRUE(shows("Enter GROSS limit [80]?")) << shown();
  expect_help_restores("The smallest gross percentage");
}

// At a terminal "?" alone asks for help where it is no reply of the
// prompt's; the field is empty afterwards. Up brings back the reply typed
// before at the same prompt, which the redrawn choice asks again.
TEST_F(TerminalConsoleTest, QuestionMarkAloneAsksForHelpAndUpRecallsTheLastReply) {
  start();
  ASSERT_TRUE(shows(kOpeningPrompt.substr(0, kOpeningPrompt.size() - 1))) << shown();
  keys("Enter");
  ASSERT_TRUE(shows(kChoicePrompt.substr(0, kChoicePrompt.size() - 1))) << shown();
  const std::vector<std::string> before = rows();
  keys("? Enter");
  ASSERT_TRUE(shows("1 deletes the old PRINT.FIL")) << shown();
  keys("Space");
  EXPECT_TRUE(eventually([&] { return rows() == before; })) << shown();

  keys("4 Enter");
  ASSERT_TRUE(eventually([&] { return rows() == before; })) << shown();
  keys("Up");
  EXPECT_TRUE(eventually([&] { return row(cursor().first).ends_with(kChoicePrompt + "4"); })) << shown();
  keys("C-u 3 Enter");
  EXPECT_TRUE(shows(kMenuTookOver)) << shown();
}

}  // namespace
}  // namespace tal
