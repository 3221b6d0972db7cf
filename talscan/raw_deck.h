// The raw deck that a scan run writes, and the positions on its lines that
// the correction program will stop at: a "Y" in an ID column (1-9), an "F"
// in an answer column (11 on).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "talscan/scan_run.h"

namespace tal::talscan {

// The failure codes on one raw deck line.
int flagged_positions(std::string_view card);
// The same over every line of a run.
std::int64_t flagged_positions(const std::vector<ScannedSheet>& sheets);
// The lines with at least one failure code.
int flagged_lines(const std::vector<ScannedSheet>& sheets);
// The pages on which no sheet was read.
int pages_without_sheet(const std::vector<ScannedSheet>& sheets);

// The deck's bytes: one line per sheet in order, each ended by CR LF.
std::string raw_deck_text(const std::vector<ScannedSheet>& sheets);

}  // namespace tal::talscan
