/*
 * Pins the exact text of the school-grouped section and shows that a change of school text, not of
 * numeric value, brings a new heading.
 */
#include "talveron/grouped_scores.h"

#include <gtest/gtest.h>

#include "tests/ranking_lines.h"

namespace tal::talveron {
namespace {

using tal::testing::ranking_line;

const std::string kRule(68, '-');

// Written out in full rather than built by the section's code; it fits only calls that pass this
// same stamp.
std::string heading() {
  return kRule + "\n\n\n\n" +
         "             RANKED INDIVIDUAL SCORES GROUPED BY SCHOOL\n"
         "                  D.DOC  14:05:09  03-07-1994\n" +
         kRule + "\nRANK  TEST  WG  BLK   RT  # POINTS  % RIGHT  RAW SCORE  SCHOOL  PART\n" + kRule + "\n";
}

// Lines a and b share 005 and so one heading; 012 opens the second.
TEST(TalveronGroupedScores, AHeadingBeforeEverySchoolText) {
  const std::string a = ranking_line({.test = 1, .school = "005"});
  const std::string b = ranking_line({.test = 2, .school = "005"});
  const std::string c = ranking_line({.test = 3, .school = "012"});
  EXPECT_EQ(grouped_scores_section("D.DOC  14:05:09  03-07-1994", {a, b, c}),
            heading() + a + "\n" + b + "\n" + heading() + c + "\n" + kRule + "\n\n\n\n\f\n");
}

TEST(TalveronGroupedScores, CodesEqualInValueButNotInTextPrintApart) {
  const std::string text = grouped_scores_section(
      "D", {ranking_line({.school = "1"}), ranking_line({.school = "001"}), ranking_line({.school = "1"})});
  int headings = 0;
  // Searching on from at + 1 keeps a match from being counted twice.
  for (auto at = text.find("GROUPED BY SCHOOL"); at != std::string::npos; at = text.find("GROUPED BY SCHOOL", at + 1)) {
    ++headings;
  }
  EXPECT_EQ(headings, 3);
}

}  // namespace
}  // namespace tal::talveron
