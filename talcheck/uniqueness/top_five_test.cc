/*
 * Checks the list of five alone, then its entry into hand-made ranking rows. The table cases enter
 * partners in a set order and compare all five places, empty ones included. The other two tests
 * call update_ranking directly and look at both of its comparisons: card A's own row, which gives
 * way on a tie, and a partner's row, which needs a larger value.
 */
#include "talcheck/uniqueness/top_five.h"

#include <gtest/gtest.h>

namespace tal::talcheck {
namespace {

struct TopFiveCase {
  const char* what;
  std::vector<Partner> entered;
  // Must hold five entries, since the check reads all five places; unfilled ones are {0, 0}.
  std::vector<Partner> want;  // entries 1 to 5
};

TEST(TopFive, EntriesInDescendingOrderEqualValuesBelowEarlierOnes) {
  const TopFiveCase cases[] = {
      {"a tie with entry 1 becomes entry 2", {{4, 60}, {9, 60}}, {{4, 60}, {9, 60}, {0, 0}, {0, 0}, {0, 0}}},
      {"a larger value pushes entry 5 out",
       {{2, 50}, {3, 40}, {4, 30}, {5, 20}, {6, 10}, {7, 70}},
       {{7, 70}, {2, 50}, {3, 40}, {4, 30}, {5, 20}}},
      {"a middle value goes below its equal",
       {{2, 50}, {3, 40}, {4, 30}, {5, 40}},
       {{2, 50}, {3, 40}, {5, 40}, {4, 30}, {0, 0}}},
      {"no place below the five", {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
  };
  for (const TopFiveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TopFive top;
    for (const Partner& p : c.entered) top.enter(p.card, p.value);
    for (int m = 1; m <= 5; ++m) {
      EXPECT_EQ(top.entry(m).card, c.want[static_cast<std::size_t>(m - 1)].card) << "entry " << m;
      EXPECT_EQ(top.entry(m).value, c.want[static_cast<std::size_t>(m - 1)].value) << "entry " << m;
    }
  }
}

TEST(TopFive, BestPartnerListedOnceUnderCardA) {
  std::vector<RankingRow> rows;
  for (int n = 1; n <= 9; ++n) rows.push_back({n, 0, 0});
  rows[4] = {5, 8, 50};  // card 5 already has a better pair than 3 gives it
  TopFive top;
  top.enter(7, 60);
  top.enter(5, 40);
  top.enter(6, 20);
  // Entries 4 and 5 are still empty here, with card 0, and are skipped.
  update_ranking(rows, 3, top);
  EXPECT_EQ(rows[2].partner, 7);
  EXPECT_EQ(rows[2].value, 60);
  EXPECT_EQ(rows[6].partner, 0);  // card 7 is not given partner 3
  EXPECT_EQ(rows[6].value, 0);
  EXPECT_EQ(rows[4].partner, 8);  // 40 does not beat 50
  EXPECT_EQ(rows[5].partner, 3);
  EXPECT_EQ(rows[5].value, 20);
}

TEST(TopFive, RowKeepsEqualOrBetterOwnValueOnlyWhenLarger) {
  std::vector<RankingRow> rows{{1, 0, 0}, {2, 4, 30}, {3, 0, 0}, {4, 2, 30}};
  TopFive top;
  top.enter(3, 30);
  update_ranking(rows, 2, top);  // equal value: row 2 takes entry 1
  EXPECT_EQ(rows[1].partner, 3);
  // Starts from an empty list: the 30 entered above would stay entry 1, tie with row 4's own 30
  // and replace its partner.
  top = TopFive{};
  top.enter(1, 10);
  update_ranking(rows, 4, top);  // row 4's 30 beats 10
  EXPECT_EQ(rows[3].partner, 2);
}

}  // namespace
}  // namespace tal::talcheck
