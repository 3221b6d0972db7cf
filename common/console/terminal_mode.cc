#include "common/console/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/console/ansi.h"

namespace tal {

namespace {

// What the signal handler needs to give the operator a working terminal
// back. A signal handler gets no argument but the signal, so this one
// record is kept at file scope: the single exception to keeping no global
// mutable state. It is filled before the handlers are installed and
// `active` is cleared, after restoring, before they are removed; the
// handler and the exit hook only read it and clear `active`.
struct SavedTerminal {
  int in_fd = -1;
  int out_fd = -1;
  termios mode{};
  // The handling of each ending signal before the terminal's, which the
  // handler passes the signal on to (the program's ending notice, or the
  // default action).
  EndingHandlings previous{};
  volatile sig_atomic_t active = 0;
};
SavedTerminal saved_terminal;

// Async-signal-safe: write(2) and tcsetattr(3) only.
void restore_saved_terminal() {
  if (!saved_terminal.active) return;
  saved_terminal.active = 0;
  write_all(saved_terminal.out_fd, ansi::kRestore);
  tcsetattr(saved_terminal.in_fd, TCSADRAIN, &saved_terminal.mode);
}

// Restores the terminal, then passes the signal on to the handling that
// was there before, as it would have gone without the terminal's handler:
// the signal, blocked while this handler runs, reaches it on return.
void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  restore_saved_terminal();
  const std::size_t i = ending_signal_index(signal_number);
  if (i < kEndingSignals.size()) sigaction(signal_number, &saved_terminal.previous[i], nullptr);
  raise(signal_number);
  errno = saved_errno;
}

// A program that calls exit() with the console still open gets its
// terminal back too.
void restore_at_exit() { restore_saved_terminal(); }

termios key_at_a_time(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  mode.c_lflag |= ISIG;
  // Ctrl-S and Ctrl-Q reach the program (and are ignored there) rather
  // than freezing the screen; Ctrl-Z does not stop a dialogue midway.
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

TerminalMode::TerminalMode(int in_fd, int out_fd) {
  termios mode{};
  if (saved_terminal.active || tcgetattr(in_fd, &mode) != 0) return;
  saved_terminal.in_fd = in_fd;
  saved_terminal.out_fd = out_fd;
  saved_terminal.mode = mode;
  saved_terminal.active = 1;
  saved_ = true;
  static const bool exit_hook = std::atexit(restore_at_exit) == 0;
  (void)exit_hook;

  install_ending_handler(on_ending_signal, saved_terminal.previous);
  previous_ = saved_terminal.previous;
  const termios keys = key_at_a_time(mode);
  tcsetattr(in_fd, TCSADRAIN, &keys);
}

TerminalMode::~TerminalMode() {
  if (!saved_) return;
  restore_saved_terminal();
  restore_ending_handlings(previous_);
}

void restore_terminal_now() { restore_saved_terminal(); }

}  // namespace tal
