// The terminal in key-at-a-time mode for as long as the console uses it:
// no line editing, no echo, Ctrl-C still interrupting. The saved mode comes
// back when the object goes, when the process exits, and when Ctrl-C or
// another ending signal (abort() too) stops the program; the signal then
// goes on to the handling that was there before (the program's ending
// notice).
#pragma once

#include <string_view>

#include "common/console/ending_signals.h"

namespace tal {

class TerminalMode {
 public:
  // Nothing changes when `in_fd` is not a terminal.
  TerminalMode(int in_fd, int out_fd);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  static constexpr const auto& kEndingSignals = tal::kEndingSignals;

 private:
  bool saved_ = false;
  EndingHandlings previous_{};
};

// Gives the terminal its saved mode back now, when a TerminalMode holds it;
// later calls, and the object's own end, then change nothing. Safe to call
// from a signal handler and from the terminate handler: tcsetattr(3) and
// write(2) only.
void restore_terminal_now();

// Writes all the bytes, going on after interruptions; gives up on an error.
// Safe to call from a signal handler.
void write_all(int fd, std::string_view bytes);

}  // namespace tal
