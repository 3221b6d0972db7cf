// Reading the marks of a graph line in tests whose template shows "." in
// every count column, so that a mark is whatever is not a ".".
#pragma once

#include <string>

namespace tal::testing {

// "column:character " for each count column (3 .. 103) of the line that
// does not show the template's ".", from left to right.
inline std::string marks_over_dots(const std::string& line) {
  std::string shown;
  for (std::size_t x = 2; x < 103 && x < line.size(); ++x) {
    if (line[x] != '.') shown += std::to_string(x + 1) + ":" + line[x] + " ";
  }
  return shown;
}

}  // namespace tal::testing
