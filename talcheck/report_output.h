// Lines of a report shown on the screen and written to its file: the same
// lines to both, or a paired report's two forms, each to its own.
#pragma once

#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/text/line_output.h"
#include "talcheck/paired/paired_report.h"

namespace tal::talcheck {

void print_lines(LineOutput& out, const std::vector<std::string>& lines);

// The screen's form to the console, the file's to the report.
void show_and_write(Console& console, LineOutput& file, const PairedReportLines& report);

}  // namespace tal::talcheck
