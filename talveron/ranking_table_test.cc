#include "talveron/ranking_table.h"

#include <gtest/gtest.h>

#include "tests/ranking_lines.h"

namespace tal::talveron {
namespace {

using tal::testing::ranking_line;
using tal::testing::RankedStudent;

std::vector<std::string> tests_of(const std::vector<std::string>& table) {
  std::vector<std::string> tests;
  for (const std::string& line : table) tests.push_back(test_number_field(line));
  return tests;
}

TEST(TalveronRankingTable, ReadBackAfterTheHeadingLines) {
  const std::vector<std::string> file{"H1", "", "H3", "H4", "", "L1", "L2", "", "AVERAGE"};
  EXPECT_EQ(ranking_table(file, 2), (std::vector<std::string>{"L1", "L2"}));
  // A file cut short leaves empty lines, never a read past its end.
  EXPECT_EQ(ranking_table({"H1", "H2", "H3", "H4", "H5", "L1"}, 3), (std::vector<std::string>{"L1", "", ""}));
}

TEST(TalveronRankingTable, OrderedBySchoolCodeThenByDescendingScore) {
  // In rank order, as WINNER.FIL lists them.
  std::vector<std::string> table{
      ranking_line({.test = 1, .score = "95.5", .school = "104"}),
      ranking_line({.test = 2, .score = "95.5", .school = "012"}),
      ranking_line({.test = 3, .score = "90.0", .school = "005"}),
      ranking_line({.test = 4, .score = "90.0", .school = "012"}),
      ranking_line({.test = 5, .score = "81.8", .school = "104"}),
      ranking_line({.test = 6, .score = "50.0", .school = "005"}),
      ranking_line({.test = 7, .score = "27.3", .school = "012"}),
  };
  order_by_school(table);
  EXPECT_EQ(tests_of(table), (std::vector<std::string>{"  3", "  6", "  2", "  4", "  7", "  1", "  5"}));
}

TEST(TalveronRankingTable, CodesEqualInValueSortTogetherButGroupByText) {
  std::vector<std::string> table{
      ranking_line({.test = 1, .score = "60.0", .school = "001"}),
      ranking_line({.test = 2, .score = "70.0", .school = "1"}),
      ranking_line({.test = 3, .score = "90.0", .school = "001"}),
  };
  order_by_school(table);
  // Equal in value, the three keep their order; as texts they are three
  // runs of one line, so none is put in score order.
  EXPECT_EQ(tests_of(table), (std::vector<std::string>{"  1", "  2", "  3"}));
  // The school stages group by value: 001, 1 and 001 are one school.
  const std::vector<SchoolGroup> groups = school_groups(table);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].size(), 3u);
}

}  // namespace
}  // namespace tal::talveron
