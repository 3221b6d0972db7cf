// SCHOOL.FIL: every school's three best scores and their average, then the
// schools ranked by that average within each hundred of school codes.
#pragma once

#include <string>
#include <vector>

namespace tal::talveron {

// SCHOOL.FIL's heading lines before the first school line.
inline constexpr int kSchoolHeadingLines = 8;

struct SchoolWinners {
  // One 52-character line per school, in table order:
  //   cols 3-5 school code, 9-13 / 16-20 / 23-27 the three best raw scores,
  //   31-35 their average, 40-42 / 45-47 / 50-52 their test numbers.
  std::vector<std::string> lines;
  // The school texts (columns 58-60) of the schools with fewer than three
  // students, in table order.
  std::vector<std::string> without_team;
};

// The school lines of a ranking table ordered by school and, within a
// school, by descending raw score.
SchoolWinners school_winners(const std::vector<std::string>& table);

// The heading and the school lines: SCHOOL.FIL as first written.
std::string school_file(const std::string& stamp, const std::vector<std::string>& school_lines);

// The school lines that follow SCHOOL.FIL's heading, up to its end.
std::vector<std::string> school_lines_of(const std::vector<std::string>& school_file);

// Orders the school lines in blocks of the same column 3 (the hundreds
// digit of the code, blank below 100), each block by average score,
// highest first: schools are ranked only against their own hundred.
// Any number of schools is held.
void rank_schools(std::vector<std::string>& school_lines);

// What SCHOOL.FIL gets appended: the ranked lines, two empty lines after
// each block, and the form-feed line.
std::string school_ranking_section(const std::vector<std::string>& ranked_lines);

}  // namespace tal::talveron
