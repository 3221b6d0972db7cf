// The "HISTOGRAM" section of PRINT.FIL: one row per score bin, from the
// highest down to the lowest, then the average, deviation and number.
#pragma once

#include <string>
#include <vector>

#include "talveron/score_statistics.h"

namespace tal::talveron {

// The section for the scores in ranked order (lowest first), ending with
// its form-feed line.
std::string histogram_section(const std::string& stamp, const std::vector<float>& ranked_scores,
                              const WinnerStatistics& stats);

}  // namespace tal::talveron
