/*
 * Prints a report's lines in their order, the screen's form first and then the file's.
 */
#include "talcheck/report_output.h"

namespace tal::talcheck {

void print_lines(LineOutput& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out.line(line);
}

void show_and_write(Console& console, LineOutput& file, const PairedReportLines& report) {
  print_lines(console, report.screen);
  print_lines(file, report.file);
}

}  // namespace tal::talcheck
