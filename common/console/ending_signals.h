// The signals that end a program early: Ctrl-C, a request to stop, Ctrl-\,
// the terminal going away and abort(). Both the terminal's handler (which
// gives the operator a working terminal back) and the ending notice (which
// says what the early end left undone) handle this one list.
#pragma once

#include <signal.h>

#include <array>

namespace tal {

inline constexpr std::array<int, 5> kEndingSignals = {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGABRT};

// The handling of every ending signal, in the order of kEndingSignals.
using EndingHandlings = std::array<struct sigaction, kEndingSignals.size()>;

// Puts `handler` on every ending signal for one delivery (the default
// action comes back as it runs, so a handler that raises its signal again
// ends the program by it); a signal the program was started to ignore
// stays ignored. `previous` gets the handling each signal had before, each
// one before its signal can reach the handler, so that a handler may read
// it.
void install_ending_handler(void (*handler)(int), EndingHandlings& previous);

// Puts back the handling that install_ending_handler() returned.
void restore_ending_handlings(const EndingHandlings& previous);

// The position of the signal in kEndingSignals, or kEndingSignals.size().
std::size_t ending_signal_index(int signal_number);

}  // namespace tal
