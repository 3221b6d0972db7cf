#include "common/contest/school_table.h"

#include <gtest/gtest.h>

namespace tal {
namespace {

TEST(SchoolTable, RowsReadBackAsTheMarkedAndScoreMeans) {
  struct Case {
    SchoolTableRow row;
    const char* written;
    TeamPoint point;
  } cases[] = {
      {{"012", 12, 87.1f, 9.2f, 53.8f, 26.1f, 54.9f, 23.4f, "1"},
       " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1",
       {87, 55}},
      // Printed halves read back to the even neighbour: 72.5 gives 72, 73.5 gives 74.
      {{"5", 3, 72.5f, 0.0f, 60.0f, 0.0f, 73.5f, 0.0f, "2"},
       " 5      3    72.5     0.0    60.0    0.0    73.5    0.0   2",
       {72, 74}},
      // The widest means the fields hold.
      {{"104", 99, 100.0f, 50.0f, 100.0f, 50.0f, 100.0f, 50.0f, "2"},
       " 104   99   100.0    50.0   100.0   50.0   100.0   50.0   2",
       {100, 100}},
      {{"001", 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, ""},
       " 001    1     0.0     0.0     0.0    0.0     0.0    0.0    ",
       {0, 0}},
      // A school of 100 or more overflows N; the blanks after it give the
      // columns back, so the means stay where they are read.
      {{"012", 100, 90.0f, 0.0f, 75.0f, 0.0f, 80.0f, 0.0f, "1"},
       " 012   %100  90.0     0.0    75.0    0.0    80.0    0.0   1",
       {90, 80}},
      {{"013", 140, 72.6f, 0.0f, 75.0f, 0.0f, 100.0f, 0.0f, "1"},
       " 013   %140  72.6     0.0    75.0    0.0   100.0    0.0   1",
       {73, 100}},
      {{"014", 999, 100.0f, 0.0f, 75.0f, 0.0f, 73.5f, 0.0f, "1"},
       " 014   %999 100.0     0.0    75.0    0.0    73.5    0.0   1",
       {100, 74}},
  };
  for (const Case& c : cases) {
    const std::string written = school_table_row(c.row);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(team_point(written), c.point) << written;
  }
}

TEST(SchoolTable, TypedRowsReadByColumns) {
  // Blanks or text in columns 12-18 give X = 0; a row shorter than 43
  // characters gives Y = 0.
  EXPECT_EQ(team_point(" 027   11   x88.7     8.7    74.8   30.7    72.9   27.6   1"), (TeamPoint{0, 73}));
  EXPECT_EQ(team_point(" 027   11    88.7"), (TeamPoint{89, 0}));
  EXPECT_EQ(team_point(""), (TeamPoint{0, 0}));
  EXPECT_EQ(team_point("           -12         --                   150"), (TeamPoint{-12, 150}));
}

TEST(SchoolTable, RowsEndAtAnEmptyLineOrTheRule) {
  EXPECT_TRUE(ends_team_rows(""));
  EXPECT_TRUE(ends_team_rows(std::string(63, '-')));
  EXPECT_TRUE(ends_team_rows("-----"));
  EXPECT_FALSE(ends_team_rows("----"));
  EXPECT_FALSE(ends_team_rows(" "));
  EXPECT_FALSE(ends_team_rows(" -----"));
}

TEST(SchoolTable, HeadAndFootAroundTheRows) {
  const std::string rule(63, '-');
  EXPECT_EQ(school_table_head(kSchoolTableTitle, "D.DOC  14:05:09  03-07-1994"),
            "           AVERAGE OF ALL SCORES FOR EACH SCHOOL\n"
            "             D.DOC  14:05:09  03-07-1994\n" +
                rule + "\nSCHOOL  N  # POINTS   SD   % RIGHT   SD    SCORE    SD   PART\n" + rule + "\n");
  EXPECT_EQ(school_table_foot(54.95f, 60), rule + "\nGRAND AVERAGE:  54.95   TOTAL:  60 \n\f\n");
}

}  // namespace
}  // namespace tal
