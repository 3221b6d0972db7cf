// The raw deck that a scan run writes, and the failure codes on its lines
// (failure_codes.h) counted over the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "talscan/failure_codes.h"
#include "talscan/scan_run.h"

namespace tal::talscan {

// The failure codes on every line of a run.
std::int64_t flagged_positions(const std::vector<ScannedSheet>& sheets);
// The lines with at least one failure code.
int flagged_lines(const std::vector<ScannedSheet>& sheets);
// The pages on which no sheet was read.
int pages_without_sheet(const std::vector<ScannedSheet>& sheets);

// The deck's bytes: one line per sheet in order, each ended by CR LF.
std::string raw_deck_text(const std::vector<ScannedSheet>& sheets);

}  // namespace tal::talscan
