// Where a stage's lines go: the screen, a report file, or both at once. A
// stage that prints each line on the screen and into a file writes to this
// interface and never needs to know which of them it is talking to.
#pragma once

#include <string_view>

namespace tal {

class LineOutput {
 public:
  virtual ~LineOutput() = default;

  // Prints text at the current position; '\n' ends the line.
  virtual void print(std::string_view text) = 0;
  // Blanks up to column n, or a line end first when already past it.
  virtual void tab(int column) = 0;

  void line(std::string_view text = {}) {
    print(text);
    print("\n");
  }
};

}  // namespace tal
