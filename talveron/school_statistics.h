// The "AVERAGE OF ALL SCORES FOR EACH SCHOOL" section of PRINT.FIL: every
// school's means and standard deviations of % marked, % right and raw
// score, closed by the grand average. The team graph program reads its
// lines back by column, so the layout is fixed.
#pragma once

#include <string>
#include <vector>

namespace tal::talveron {

struct AllSchoolStatistics {
  // One 59-character line per school, in table order:
  //   cols 2-4 school, 8-9 N, 13-17 / 22-25 % marked mean and SD,
  //   29-33 / 37-40 % right mean and SD, 44-48 / 52-55 raw score mean and
  //   SD, 59 part. A school of 100 students or more overflows N, which
  //   shifts the rest of its line.
  std::vector<std::string> lines;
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
