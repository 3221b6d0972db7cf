/*
 * Feeds hand-made ranking lines, already grouped by school, to the statistics and compares rows,
 * totals and section text with exact strings. Because whole lines are compared, a shift of a
 * single blank fails a test. The cases cover ordinary spreads, the rounding of the running total,
 * a total too large for 16 bits and a count too wide for its field.
 */
#include "talveron/school_statistics.h"

#include <gtest/gtest.h>

#include "tests/ranking_lines.h"

namespace tal::talveron {
namespace {

using tal::testing::ranking_line;
using tal::testing::RankedStudent;

const std::string kRule(63, '-');

TEST(TalveronSchoolStatistics, MeansAndDeviationsPerSchool) {
  const AllSchoolStatistics stats = all_school_statistics({
      ranking_line({.test = 1, .score = "100.0", .school = "005", .marked = 100, .right = 100, .part = '1'}),
      ranking_line({.test = 3, .score = "90.9", .school = "005", .marked = 100, .right = 78, .part = '2'}),
      ranking_line({.test = 2, .score = "70.5", .school = "005", .marked = 41, .right = 100, .part = '2'}),
      // one student: every deviation 0
      ranking_line({.test = 4, .score = "45.5", .school = "104", .marked = 64, .right = 60, .part = '2'}),
      // equal values: rounding may leave no positive variance, never a NaN
      ranking_line({.test = 5, .score = "72.3", .school = "200", .marked = 33, .right = 71}),
      ranking_line({.test = 6, .score = "72.3", .school = "200", .marked = 33, .right = 71}),
      ranking_line({.test = 7, .score = "72.3", .school = "200", .marked = 33, .right = 71}),
  });
  // School 005 has marked values 100, 100 and 41: the mean is 241 / 3 = 80.3, and the variance
  // (21681 - 19360.33) / 2 = 1160.33 gives 34.1. Its part is 1 because the row takes the part from
  // the group's first line, though the other two lines say 2.
  EXPECT_EQ(stats.lines, (std::vector<std::string>{
                             " 005    3    80.3    34.1    92.7   12.7    87.1   15.1   1",
                             " 104    1    64.0     0.0    60.0    0.0    45.5    0.0   2",
                             " 200    3    33.0     0.0    71.0    0.0    72.3    0.0   1",
                         }));
  EXPECT_EQ(stats.student_total, 7);
}

TEST(TalveronSchoolStatistics, GrandAverageOfRoundedSchoolTotals) {
  // 50.5 + 70.0 = 120.5, rounded to the even 120: the grand average is 60.
  const AllSchoolStatistics stats = all_school_statistics(
      {ranking_line({.test = 1, .score = "70.0", .school = "007"}),
       ranking_line({.test = 2, .score = "50.5", .school = "007"})});
  EXPECT_EQ(stats.score_total, 120);
  // The row shows 60.3, from the school's own mean of 60.25, while the grand average is worked out
  // from the rounded total, 120 / 2 = 60.
  EXPECT_EQ(all_school_section("D.DOC  14:05:09  03-07-1994", stats, 2),
            "           AVERAGE OF ALL SCORES FOR EACH SCHOOL\n"
            "             D.DOC  14:05:09  03-07-1994\n" +
                kRule + "\nSCHOOL  N  # POINTS   SD   % RIGHT   SD    SCORE    SD   PART\n" + kRule + "\n" +
                " 007    2     0.0     0.0     0.0    0.0    60.3   13.8   1\n" + kRule + "\n" +
                "GRAND AVERAGE:  60   TOTAL:  2 \n\f\n");
}

TEST(TalveronSchoolStatistics, FullDeckOfPerfectCardsTotalsBeyondSixteenBits) {
  std::vector<std::string> table;
  for (int i = 1; i <= 502; ++i) {
    // Integer division puts 49 cards in school 100, 50 in each of 101 to 109 and the last 3 in
    // 110, so every count fits two digits.
    const std::string school = std::to_string(100 + i / 50);  // schools of at most 50
    table.push_back(ranking_line({.test = i, .score = "100.0", .school = school.c_str()}));
  }
  const AllSchoolStatistics stats = all_school_statistics(table);
  // 502 cards of 100.0 make 50200, above the 32767 a signed 16-bit integer can hold.
  EXPECT_EQ(stats.score_total, 50200);
  const std::string text = all_school_section("D", stats, 502);
  EXPECT_NE(text.find("\nGRAND AVERAGE:  100   TOTAL:  502 \n"), std::string::npos) << text;
}

TEST(TalveronSchoolStatistics, SchoolOfAHundredOverflowsItsCountAndKeepsItsColumns) {
  // A hundred copies of one line make a single group whose deviations are all exactly 0, leaving
  // the count as the only unusual field.
  std::vector<std::string> table(100, ranking_line({.score = "80.0", .school = "012", .marked = 90, .right = 75}));
  const AllSchoolStatistics stats = all_school_statistics(table);
  ASSERT_EQ(stats.lines.size(), 1u);
  // The "%" and the third digit take two of the blanks after the count, so
  // the means stay in the columns the team graph reads.
  EXPECT_EQ(stats.lines[0], " 012   %100  90.0     0.0    75.0    0.0    80.0    0.0   1");
}

}  // namespace
}  // namespace tal::talveron
