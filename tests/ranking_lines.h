// Ranking lines as WINNER.FIL holds them, built field by field at their
// fixed columns, for the tests of the school stages.
#pragma once

#include <cstdio>
#include <string>

namespace tal::testing {

struct RankedStudent {
  int test = 1;
  const char* score = "50.0";  // raw score text, right-aligned in columns 47-51
  const char* school = "001";
  int marked = 0;   // % marked, columns 28-30
  int right = 0;    // % right, columns 37-39
  char part = '1';  // column 67
  int rank = 1;
};

// rank 1-3, test 7-9, wrong/blank/right counts 12-24 (zeros here),
// % marked 28-30, % right 37-39, raw score 47-51, school 58-60, part 67.
inline std::string ranking_line(const RankedStudent& s) {
  char text[96];
  std::snprintf(text, sizeof text, "%3d   %3d  %3d  %3d  %3d   %3d      %3d       %5s      %-3s      %c", s.rank,
                s.test, 0, 0, 0, s.marked, s.right, s.score, s.school, s.part);
  return text;
}

}  // namespace tal::testing
