// What one run of a program works with: the console, the clock, the folder
// that holds the deck and the report files, and the reports left open.
#pragma once

#include <filesystem>
#include <string>

#include "common/clock.h"
#include "common/console.h"
#include "common/open_reports.h"
#include "common/text_file.h"

namespace tal {

struct Session {
  Console& console;
  const Clock& clock;
  std::filesystem::path folder;
  // Reports opened with open_report() that were not closed when their
  // stage was left; the end of the run writes or drops them.
  OpenReports open_reports{};

  std::filesystem::path file(const std::string& name) const { return folder / name; }

  // A report in the folder that may stay open across stages: when the run
  // hands over to the menu program with it still open, the hand-over closes
  // it and it is written; when the input ends early, it is dropped.
  ReportFile open_report(const std::string& name, WriteMode mode) {
    return ReportFile(file(name), mode, &open_reports);
  }
};

// A program's run from its opening screen. It ends by returning or by the
// hand-over (hand_over()); either way the menu program comes next.
using Dialogue = void (*)(Session&);

// Runs a dialogue in-process, as tests do: true when it ended with the
// hand-over to the menu program. Reports left open are written when the
// dialogue hands over or returns, and dropped when it ends by an exception
// (the input ended, a file could not be written), which is passed on.
bool run_dialogue(Session& session, Dialogue dialogue);

// The process entry of every program: the console for this process (a
// terminal, or a transcript of scripted replies), the system clock and the
// current folder. Ends with the hand-over to `tl`; exit status 1 when the
// input ended early or a file could not be written. When the input ends,
// a line on stderr says so and what that left undone: `left_undone`, which
// a program whose work is saved only at its end words for its own output.
// Ctrl-C or another ending signal ends the program by that signal after a
// line on stderr that says the same (EndingNotice).
int program_main(const char* program, Dialogue dialogue, const char* left_undone = "nothing more was written");
// The same, with the program's help texts for its prompts, which a terminal
// shows on F1.
int program_main(const char* program, Dialogue dialogue, HelpTable help,
                 const char* left_undone = "nothing more was written");

}  // namespace tal
