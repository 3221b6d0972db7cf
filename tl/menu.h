// The menu program: lists the suite's programs and starts the chosen one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/console/console.h"

namespace tal::menu {

struct Program {
  std::string name;
  std::string purpose;
};

// The suite's programs in the order of a contest's work.
const std::vector<Program>& programs();

// Shows the menu until the operator picks a program that is there, and
// returns its name; nothing on BYE, at the end of the input, or when the
// operator leaves the menu (the console's hand-over).
// is_present tells whether a program can be started; `after_run` is what
// the program that handed over left to be shown below the list.
std::optional<std::string> choose_program(Console& console,
                                          const std::function<bool(const std::string&)>& is_present,
                                          const std::vector<std::string>& after_run = {});

}  // namespace tal::menu
