// Screens as the operator sees them, for tests about a screen's layout:
// rows of the screen model rather than a text found anywhere in the
// transcript.
#pragma once

#include <string>
#include <vector>

#include "common/console/memory_console.h"
#include "common/console/screen.h"
#include "tests/test_folder.h"

namespace tal::testing {

// Rows first..last of a screen, trailing blanks dropped, each followed by a
// line end.
inline std::string screen_rows(const Screen& screen, int first, int last) {
  std::string rows;
  for (int row = first; row <= last; ++row) rows += screen.row_text(row) + "\n";
  return rows;
}

// Rows first..last of a screen text as MemoryConsole::screen_text() gives it.
inline std::string rows_of(const std::string& screen, int first, int last) {
  std::string rows;
  std::size_t at = 0;
  for (int row = 1; row <= last && at < screen.size(); ++row) {
    const std::size_t end = screen.find('\n', at);
    if (row >= first) rows += screen.substr(at, end - at + 1);
    at = end + 1;
  }
  return rows;
}

// A memory console that keeps the screen as it stands at every pause, for
// screens that the next one clears.
class PausedScreens : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  std::vector<std::string> at_pauses;

 protected:
  void wait(int seconds) override {
    at_pauses.push_back(screen_text());
    MemoryConsole::wait(seconds);
  }
};

// Runs a dialogue on a PausedScreens console at the test time: true when it
// ended by handing over to the menu program.
inline bool run_paused(const TestFolder& folder, PausedScreens& console, Dialogue dialogue) {
  FixedClock clock(kTestTime);
  Session session{console, clock, folder.path()};
  return run_dialogue(session, dialogue);
}

}  // namespace tal::testing
