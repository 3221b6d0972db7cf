// The terminal in key-at-a-time mode for as long as the console uses it:
// no line editing, no echo, Ctrl-C still interrupting. The saved mode comes
// back when the object goes, when the process exits, and when Ctrl-C or
// another ending signal stops the program; the signal then goes on to the
// handling that was there before (the program's ending notice).
#pragma once

#include <signal.h>

#include <array>
#include <string_view>

namespace tal {

class TerminalMode {
 public:
  // Nothing changes when `in_fd` is not a terminal.
  TerminalMode(int in_fd, int out_fd);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  static constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

 private:
  bool saved_ = false;
  std::array<struct sigaction, kEndingSignals.size()> previous_{};
};

// Writes all the bytes, going on after interruptions; gives up on an error.
// Safe to call from a signal handler.
void write_all(int fd, std::string_view bytes);

}  // namespace tal
