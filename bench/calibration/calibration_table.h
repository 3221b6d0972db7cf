// The calibration's table: a heading and one fixed-width line per cell, the
// columns as --help describes them.
#pragma once

#include <string>

#include "bench/calibration/calibration_cell.h"

namespace tal::calibration {

std::string table_heading(bool power);
std::string table_line(const CellResult& result, bool power);

}  // namespace tal::calibration
