// Every way out of a program at a real terminal gives the terminal back in
// line mode with echo, with one line under the screen that says what
// happened, and a status that is not 0: faults planted in the test program
// (which runs under the same guard and console as the suite's programs),
// and a real program started in a folder that was deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "common/files/folder_lock.h"
#include "tests/test_folder.h"
#include "tests/tmux_window.h"

namespace tal::testing {
namespace {

// Wide enough for every notice to stand on one row.
constexpr int kWide = 160;

struct WayOut {
  std::string reply;   // the way out the test program takes
  int status;          // as the shell reports it: 128 + 6 for SIGABRT, after its own line
  std::string notice;  // after "exit_trial: "
};

// Tests name the way alone.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.reply; }

const WayOut kWaysOut[] = {
    {"throw", 1, "stopped by an unexpected error; nothing more was written."},
    {"terminate", 134,
     "stopped by an internal fault (std::terminate: a fault planted by the test); nothing more was written."},
    {"abort", 134, "ended by abort() (SIGABRT); nothing more was written."},
};

class WayOutAtTheTerminal : public ::testing::TestWithParam<WayOut> {};

TEST_P(WayOutAtTheTerminal, GivesTheTerminalBackWithOneLine) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  const WayOut& way = GetParam();
  TmuxWindow window;
  ASSERT_TRUE(window.start("exit_trial", kWide));
  ASSERT_TRUE(window.shows("WAY OUT?")) << window.shown();
  window.keys(way.reply + " Enter");
  EXPECT_TRUE(window.shows("exit_trial ended with status " + std::to_string(way.status) + "\n")) << window.shown();
  // The line stands alone under the screen, and no other follows from the
  // program (a shell reports an abort in its own words).
  const std::string shown = window.shown();
  const auto notice = shown.find("\nexit_trial: " + way.notice + "\n");
  EXPECT_NE(notice, std::string::npos) << shown;
  EXPECT_EQ(occurrences(shown, "exit_trial: "), 1) << shown;
  window.expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WayOutAtTheTerminal, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return info.param.reply; });

// The folder deleted while the program waits for a reply: the reply that
// needs it finds it gone.
TEST(FolderDeletedAtTheTerminal, WhileAPromptWaitsEndsWithTheTerminalBack) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  ASSERT_TRUE(window.start_in_work_folder("exit_trial", false, kWide));
  ASSERT_TRUE(window.shows("WAY OUT?")) << window.shown();
  ASSERT_TRUE(std::filesystem::remove(window.work_folder()));
  window.keys("folder Enter");
  EXPECT_TRUE(window.shows("\nexit_trial: the working folder was deleted or cannot be reached "
                           "(No such file or directory); nothing more was written.\n"
                           "exit_trial ended with status 1\n"))
      << window.shown();
  window.expect_terminal_restored();
}

TEST(FolderDeletedAtTheTerminal, BeforeAProgramStartsEndsItWithTheTerminalBack) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  ASSERT_TRUE(window.start_in_work_folder("talcheck", true, kWide));
  EXPECT_TRUE(window.shows("\ntalcheck: the working folder was deleted or cannot be reached "
                           "(No such file or directory); nothing more was written.\n"
                           "talcheck ended with status 1\n"))
      << window.shown();
  window.expect_terminal_restored();
}

// A program started while another writes in its folder waits for it; at
// the terminal a key brings a question where BYE gives up: the program
// hands over to the menu having written nothing.
TEST(FolderTakenAtTheTerminal, ByeGivesUpTheWait) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxWindow window;
  FolderLock::Outcome held = FolderLock::try_take(window.folder(), "talcheck");
  ASSERT_TRUE(held.lock && held.lock->held());
  ASSERT_TRUE(window.start("talitems", kWide));
  ASSERT_TRUE(window.shows("talcheck is writing in this folder (process " + std::to_string(::getpid()) + ").\n" +
                           "Waiting for it to end (Ctrl-C gives up)..."))
      << window.shown();
  window.keys("B");
  ASSERT_TRUE(window.shows("BYE gives up, ENTER waits on? B")) << window.shown();
  window.keys("YE Enter");
  EXPECT_TRUE(window.shows("the menu program took over\ntalitems ended with status 0\n")) << window.shown();
  EXPECT_FALSE(std::filesystem::exists(window.folder() / "PRINT.FIL"));
  window.expect_terminal_restored();
}

}  // namespace
}  // namespace tal::testing
