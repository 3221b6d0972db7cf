// A memory console on which the reply "<Ctrl-D>" leaves the program, as
// Ctrl-D on an empty reply does at a terminal.
#pragma once

#include <optional>
#include <string>

#include "common/console/hand_over.h"
#include "common/console/memory_console.h"

namespace tal::testing {

class LeavingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;

 protected:
  std::optional<std::string> read_reply() override {
    std::optional<std::string> reply = MemoryConsole::read_reply();
    if (reply == "<Ctrl-D>") hand_over();
    return reply;
  }
};

}  // namespace tal::testing
