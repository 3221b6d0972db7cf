// SCAN.CSV: how every page of a scan run was read, one row per raw deck
// line: the line's number, the scan file and page it came from, the ID
// read, the failure codes on the line, why a page gave no sheet or its
// code was not read, the line's question count, and how the sheet lay on
// the page (its turn, its scale and the mark threshold learned on it).
#pragma once

#include <string>
#include <vector>

#include "talscan/scan_run.h"

namespace tal::talscan {

std::string scan_csv(const std::vector<ScannedSheet>& sheets);

}  // namespace tal::talscan
