/*
 * Swaps one handler in for the listed signals and later puts the saved handlings back, matched by
 * index to kEndingSignals.
 */
#include "common/console/ending_signals.h"

namespace tal {

void install_ending_handler(void (*handler)(int), EndingHandlings& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESETHAND;
  // With an empty mask, a different ending signal can still interrupt the running handler.
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
  }
}

void restore_ending_handlings(const EndingHandlings& previous) {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous[i], nullptr);
}

std::size_t ending_signal_index(int signal_number) {
  std::size_t i = 0;
  while (i < kEndingSignals.size() && kEndingSignals[i] != signal_number) ++i;
  // SIGQUIT gives 2; an unlisted signal gives 5, which must not be used as an index.
  return i;
}

}  // namespace tal
