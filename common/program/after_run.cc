#include "common/program/after_run.h"

#include <unistd.h>

#include <cstdlib>

#include "common/program/run_summary.h"

namespace tal {

std::string after_run_text(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : fitted_lines(lines, kMostAfterRunLines)) {
    line = line.substr(0, kWidestAfterRunLine);
    // A line end left inside a line would make two lines of it when the text is read back.
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    text += line + '\n';
  }
  return text;
}

std::vector<std::string> after_run_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start).substr(0, kWidestAfterRunLine));
    start = end + 1;
  }
  return fitted_lines(lines, kMostAfterRunLines);
}

namespace {

// The first line of the variable: the process that handed over, which the
// menu that replaced it in that process shares.
std::string process_line() { return "process " + std::to_string(::getpid()) + "\n"; }

}  // namespace

void leave_for_menu(const std::vector<std::string>& lines) {
  setenv(kAfterRunVariable, (process_line() + after_run_text(lines)).c_str(), 1);
}

std::vector<std::string> take_left_for_menu() {
  const char* variable = std::getenv(kAfterRunVariable);
  if (variable == nullptr) return {};
  const std::string text = variable;
  unsetenv(kAfterRunVariable);
  const std::string process = process_line();
  if (text.compare(0, process.size(), process) != 0) return {};
  return after_run_lines(text.substr(process.size()));
}

}  // namespace tal
