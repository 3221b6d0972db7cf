// The console on a real terminal: ANSI escape sequences and raw keyboard
// input, the terminal restored on exit and on Ctrl-C. Ctrl-D at an empty
// reply leaves the program with the hand-over to the menu; a terminal
// that closes ends the input (InputEnded).
#pragma once

#include <memory>

#include "common/console/console.h"

namespace tal {

std::unique_ptr<Console> make_terminal_console();

}  // namespace tal
