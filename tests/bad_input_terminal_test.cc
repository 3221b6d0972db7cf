// Every program stopped at a real terminal, by Ctrl-C typed at its first
// prompt and by SIGTERM: the terminal handed back as it was, the notice
// under the screen, and the end by that signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>

#include "tests/tmux_window.h"

namespace tal::testing {
namespace {

struct FirstPrompt {
  std::string program;
  std::string prompt;
  std::string left_undone;  // empty for the menu program
};

// Tests name the program alone.
void PrintTo(const FirstPrompt& entry, std::ostream* out) { *out << entry.program; }

const FirstPrompt kFirstPrompts[] = {
    {"talveron", "Please press <ENTER> key to continue?", "nothing more was written"},
    {"talitems", "Please enter 1, [2], 3, or BYE?", "nothing more was written"},
    {"talfixup", "INSTRUCTIONS (Y, [N])?", "no corrected deck was saved"},
    {"talgraph", "labeled AVERAGE OF ALL SCORES...?", "nothing more was written"},
    {"talscan", "Please enter P, R, or BYE?", "nothing more was written"},
    {"tl", "Please enter 1, 2, 3, 4, 5, 6, 7, or BYE?", ""},
};

class TerminalStop : public ::testing::TestWithParam<FirstPrompt> {};

TEST_P(TerminalStop, CtrlCAndSigtermGiveTheTerminalBack) {
  if (!TmuxWindow::available()) GTEST_SKIP() << "tmux is not installed";
  const FirstPrompt& first = GetParam();
  const std::string undone = first.left_undone.empty() ? "" : "; " + first.left_undone;
  struct Way {
    const char* words;
    int signal_number;
  } ways[] = {{"Ctrl-C (SIGINT)", SIGINT}, {"SIGTERM", SIGTERM}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.words);
    TmuxWindow window;
    ASSERT_TRUE(window.start(first.program));
    ASSERT_TRUE(window.shows(first.prompt)) << window.shown();
    if (way.signal_number == SIGINT) {
      window.keys("C-c");
    } else {
      const long pid = window.program_pid();
      ASSERT_GT(pid, 0);
      ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    EXPECT_TRUE(window.shows(first.program + " ended with status " + std::to_string(128 + way.signal_number)))
        << window.shown();
    // The notice stands on a line of its own under the screen.
    EXPECT_TRUE(window.shows("\n" + first.program + ": ended by " + way.words + undone + ".\n")) << window.shown();
    window.expect_terminal_restored();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, TerminalStop, ::testing::ValuesIn(kFirstPrompts),
                         [](const auto& info) { return info.param.program; });

}  // namespace
}  // namespace tal::testing
