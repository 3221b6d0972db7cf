/*
 * Checks the school winners from ranking lines through to the appended ranking. Picking the top
 * three, ranking within a hundred, rendering the section and skipping the heading are tested
 * separately, and the last test chains picking and ranking over many schools. Expected lines are
 * spelled out blank by blank, since the ranking reads the hundreds digit and the average back from
 * fixed columns of the text.
 */
#include "talveron/school_winners.h"

#include <gtest/gtest.h>

#include "tests/ranking_lines.h"

namespace tal::talveron {
namespace {

using tal::testing::ranking_line;

TEST(TalveronSchoolWinners, TopThreeOfEverySchool) {
  const std::vector<std::string> table{
      // five students: only the first three count
      ranking_line({.test = 11, .score = "95.5", .school = "007"}),
      ranking_line({.test = 12, .score = "90.9", .school = "007"}),
      ranking_line({.test = 13, .score = "70.5", .school = "007"}),
      ranking_line({.test = 14, .score = "60.0", .school = "007"}),
      ranking_line({.test = 15, .score = "50.0", .school = "007"}),
      // two students
      ranking_line({.test = 8, .score = "95.5", .school = "030"}),
      ranking_line({.test = 9, .score = "75.0", .school = "030"}),
      // exactly three
      ranking_line({.test = 1, .score = "100.0", .school = "104"}),
      ranking_line({.test = 2, .score = "81.8", .school = "104"}),
      ranking_line({.test = 3, .score = "45.5", .school = "104"}),
      // one
      ranking_line({.test = 20, .score = "33.3", .school = "250"}),
  };
  const SchoolWinners winners = school_winners(table);
  // School 7 averages (95.5 + 90.9 + 70.5) / 3 = 85.6, untouched by its 60.0 and 50.0. With fewer
  // than three students the divisor is the actual count, so school 30 gets 170.5 / 2 = 85.25, and
  // the missing scores and test numbers stay blank.
  EXPECT_EQ(winners.lines, (std::vector<std::string>{
                               "    7    95.5   90.9   70.5    85.6     11   12   13",
                               // 85.25 rounds half away from zero
                               "   30    95.5   75.0           85.3      8    9     ",
                               "  104   100.0   81.8   45.5    75.8      1    2    3",
                               "  250    33.3                  33.3     20          ",
                           }));
  // These are the school texts of the table, so 030 keeps the leading zero that the printed line
  // drops.
  EXPECT_EQ(winners.without_team, (std::vector<std::string>{"030", "250"}));
}

TEST(TalveronSchoolWinners, SchoolsRankedWithinTheirHundred) {
  // Schools 5 and 12 are ranked against each other; 104 stands alone.
  const std::string school5 = "    5    80.0   70.0   60.0    70.0      1    2    3";
  const std::string school12 = "   12    90.0   80.0   70.0    80.0      4    5    6";
  const std::string school104 = "  104    99.0   50.0   40.0    63.0      7    8    9";
  std::vector<std::string> lines{school5, school12, school104};
  // Ranking has to come before the section is built, because the section finds block ends just by
  // comparing column 3 of neighbouring lines.
  rank_schools(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{school12, school5, school104}));
  // School 5 and school 12 both have a blank in column 3, so no gap parts them. The change to 1 at
  // school 104 adds two empty lines, and the end of the list adds two more before the closing
  // empty line and form feed.
  EXPECT_EQ(school_ranking_section(lines),
            "\n\n\n***** WINNING SCHOOLS RANKED BY TOP THREE SCORES *****\n\n" + school12 + "\n" + school5 +
                "\n\n\n" + school104 + "\n\n\n" + "\n\f\n");
  // The empty slot after the last line ends a block below 100 as well.
  EXPECT_EQ(school_ranking_section({school12}),
            "\n\n\n***** WINNING SCHOOLS RANKED BY TOP THREE SCORES *****\n\n" + school12 + "\n\n\n\n\f\n");
}

TEST(TalveronSchoolWinners, SchoolFileReadBackAfterItsHeading) {
  const std::string text = school_file("D.DOC  14:05:09  03-07-1994", {"A", "B"});
  EXPECT_EQ(text,
            "                 SCHOOL WINNERS\n"
            "\n"
            "       AVERAGE TOP 3 SCORES FOR EACH SCHOOL\n"
            "         D.DOC  14:05:09  03-07-1994\n"
            "\n"
            "SCHOOL        SCORES         AVERAGE       TEST\n"
            " CODE    1st    2nd    3rd    SCORE       NUMBERS\n"
            "\n"
            "A\n"
            "B\n");
  // The entries 1 to 8 stand in for the eight heading lines that the text above begins with.
  const std::vector<std::string> file{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B"};
  EXPECT_EQ(school_lines_of(file), (std::vector<std::string>{"A", "B"}));
  // A file no longer than its heading has no school lines, and the result is an empty list.
  EXPECT_TRUE(school_lines_of({"1", "2"}).empty());
}

TEST(TalveronSchoolWinners, MoreThanAHundredSchoolsAreAllRanked) {
  std::vector<std::string> table;
  for (int code = 1; code <= 130; ++code) {
    // Padded to three characters, so that codes below 100 fill the school field.
    const std::string school = (code < 10 ? "00" : code < 100 ? "0" : "") + std::to_string(code);
    // The average rises with the code, so the ranking reverses each block.
    const std::string score = std::to_string(code % 100) + ".0";
    table.push_back(ranking_line({.test = code, .score = score.c_str(), .school = school.c_str()}));
  }
  // Each school has a single student, so its average is that one score.
  std::vector<std::string> lines = school_winners(table).lines;
  ASSERT_EQ(lines.size(), 130u);
  rank_schools(lines);
  ASSERT_EQ(lines.size(), 130u);
  // Codes 1 to 99 fill indexes 0 to 98, led by 99 with 99.0. Codes 100 to 130 fill 99 to 129, from
  // 130 with 30.0 down to 100 with 0.0.
  EXPECT_EQ(lines[0].substr(0, 5), "   99");
  EXPECT_EQ(lines[98].substr(0, 5), "    1");
  EXPECT_EQ(lines[99].substr(0, 5), "  130");
  EXPECT_EQ(lines[129].substr(0, 5), "  100");
}

}  // namespace
}  // namespace tal::talveron
