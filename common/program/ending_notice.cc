#include "common/program/ending_notice.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/console/terminal_mode.h"
#include "common/files/unfinished_writes.h"

namespace tal {

namespace {

// The notice of each signal, written before the handlers are installed: a
// signal handler gets no argument but the signal and may not build text,
// so these lines are kept at file scope, as the saved terminal mode is.
// The handler only reads them.
struct Notices {
  std::array<std::array<char, 256>, kEndingSignals.size()> lines{};
  volatile sig_atomic_t active = 0;
};
Notices notices;

const char* signal_words(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      return "Ctrl-C (SIGINT)";
    case SIGTERM:
      return "SIGTERM";
    case SIGQUIT:
      return "SIGQUIT";
    case SIGABRT:
      return "abort() (SIGABRT)";
    default:
      return "SIGHUP (the terminal went away)";
  }
}

std::size_t length_of(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// Async-signal-safe: unlink(2), ftruncate(2), write(2) and raise(3) only.
// The writes under way are undone first, so that the notice's "nothing
// more was written" holds. SA_RESETHAND put the default action back, so
// the raised signal ends the program.
void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  if (notices.active) undo_unfinished_writes();
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (notices.active && kEndingSignals[i] == signal_number) {
      const char* line = notices.lines[i].data();
      write_all(STDERR_FILENO, std::string_view(line, length_of(line)));
    }
  }
  raise(signal_number);
  errno = saved_errno;
}

}  // namespace

EndingNotice::EndingNotice(const char* program, const char* left_undone) {
  if (notices.active) return;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    std::array<char, 256>& line = notices.lines[i];
    if (left_undone) {
      std::snprintf(line.data(), line.size(), "%s: ended by %s; %s.\n", program, signal_words(kEndingSignals[i]),
                    left_undone);
    } else {
      std::snprintf(line.data(), line.size(), "%s: ended by %s.\n", program, signal_words(kEndingSignals[i]));
    }
  }
  notices.active = 1;
  installed_ = true;
  install_ending_handler(on_ending_signal, previous_);
}

EndingNotice::~EndingNotice() {
  if (!installed_) return;
  restore_ending_handlings(previous_);
  notices.active = 0;
}

}  // namespace tal
