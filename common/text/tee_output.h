// One line output that prints to two others, for stages that show each line
// on the screen and write it into a report file at the same time. Each
// output keeps its own column, so a move to a column lands right in both.
#pragma once

#include <string_view>

#include "common/text/line_output.h"

namespace tal {

class TeeOutput : public LineOutput {
 public:
  TeeOutput(LineOutput& first, LineOutput& second) : first_(first), second_(second) {}

  void print(std::string_view text) override {
    first_.print(text);
    second_.print(text);
  }
  void tab(int column) override {
    first_.tab(column);
    second_.tab(column);
  }

 private:
  LineOutput& first_;
  LineOutput& second_;
};

}  // namespace tal
