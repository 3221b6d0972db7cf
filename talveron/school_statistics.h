// The "AVERAGE OF ALL SCORES FOR EACH SCHOOL" section of PRINT.FIL: every
// school's means and standard deviations of % marked, % right and raw
// score, closed by the grand average. The team graph program reads its
// lines back by column, so the layout is fixed.
#pragma once

#include <string>
#include <vector>

#include "common/contest/school_table.h"

namespace tal::talveron {

struct AllSchoolStatistics {
  // One row of the all-school table per school, in table order (the
  // layout is the one of common/school_table.h).
  std::vector<std::string> lines;
  // The values those rows print, one per school in the same order.
  std::vector<SchoolTableRow> rows;
  // The raw scores added school by school, rounded to an integer (halves to
  // even) after each school; wider than 16 bits, since a full deck of
  // perfect cards adds up to 50200.
  long score_total = 0;
  long student_total = 0;
};

// The statistics of a ranking table ordered by school.
AllSchoolStatistics all_school_statistics(const std::vector<std::string>& table);

// The section, ending with the GRAND AVERAGE line (score total / card
// count) and the form-feed line.
std::string all_school_section(const std::string& stamp, const AllSchoolStatistics& stats, int card_count);

}  // namespace tal::talveron
