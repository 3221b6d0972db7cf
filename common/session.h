// What one run of a program works with: the console, the clock and the
// folder that holds the deck and the report files.
#pragma once

#include <filesystem>
#include <string>

#include "common/clock.h"
#include "common/console.h"

namespace tal {

struct Session {
  Console& console;
  const Clock& clock;
  std::filesystem::path folder;

  std::filesystem::path file(const std::string& name) const { return folder / name; }
};

using Dialogue = void (*)(Session&);

// Runs a dialogue in-process, as tests do: true when it ended with the
// hand-over to the menu program.
bool run_dialogue(Session& session, Dialogue dialogue);

// The process entry of every program: the console for this process (a
// terminal, or a transcript of scripted replies), the system clock and the
// current folder. Ends with the hand-over to `tl`; exit status 1 when the
// input ended early or a file could not be written.
int program_main(const char* program, Dialogue dialogue);

}  // namespace tal
