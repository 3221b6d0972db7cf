// The "RANKED INDIVIDUAL SCORES GROUPED BY SCHOOL" section of PRINT.FIL:
// the ranking lines as WINNER.FIL holds them, ordered by school, with a
// heading before every school.
#pragma once

#include <string>
#include <vector>

namespace tal::talveron {

// The section for a table ordered by school, ending with its form-feed
// line. A new heading starts wherever the school text (columns 58-60)
// differs from the line before; the lines are copied unchanged.
std::string grouped_scores_section(const std::string& stamp, const std::vector<std::string>& table);

}  // namespace tal::talveron
