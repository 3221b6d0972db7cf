// The lines of a report as a test reads them: CR LF or LF ended, without
// the line ends.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tal::testing {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tal::testing
