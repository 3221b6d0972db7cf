/*
 * Checks the path from pair totals to report lines: statistics, probability words, sorted ranking
 * and printed rows. Totals and statistics are filled in by hand, so no pair loop runs and each
 * threshold can be worked out on paper. Whole lines are compared, which fixes column positions and
 * rounding along with the values.
 */
#include "talcheck/uniqueness/uniqueness_report.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tal::talcheck {
namespace {

// The first nine characters of each line are the ID field that the ranking lines are expected to
// print.
CardList three_cards() {
  return CardList{.file_name = "T.DOC",
                  .key_line = "555005000 ABCDE",
                  .last_column = 15,
                  .lines = {"001002003 ABCDE", "004005006 ABCDE", "007008009 ABCDE"}};
}

// Two pairs, valued 30 and 80: the square of the sum over the count is 12100 / 2 = 6050.
TEST(UniquenessStatistics, AverageAndDeviationInSinglePrecision) {
  UniquenessTotals totals;
  totals.hi = 80;
  totals.lo = 30;
  totals.count = 2;
  totals.sum = 110.0f;
  totals.sum_of_squares = 30.0f * 30.0f + 80.0f * 80.0f;
  const UniquenessStatistics s = uniqueness_statistics(totals);
  EXPECT_EQ(s.average, 55.0f);
  EXPECT_EQ(s.deviation, std::sqrt(1250.0f));  // (7300 - 6050) / 1
  // 35.36: +1 90.36, +2 125.71, +3 161.07, +4 196.42.
  EXPECT_EQ(statistics_line(s), "LO:  30  HI:   80  AV:  55  SD:  35  +1:   90  +2:  126  +3:  161  +4:  196");
}

TEST(UniquenessStatistics, VarianceBelowZeroFromRoundingIsZero) {
  // Seven pairs of value 1833: the rounded sums give a variance of -2 / 6.
  UniquenessTotals totals;
  totals.count = 7;
  // Added one by one on purpose: from the fifth square on the sum is above 2^24, where floats lie
  // 2 apart, and it ends at 23,519,220 against a share of 23,519,222. A single multiplication by 7
  // would round to 23,519,224 and miss the negative case.
  for (int i = 0; i < 7; ++i) {
    totals.sum += 1833.0f;
    totals.sum_of_squares += static_cast<float>(1833 * 1833);
  }
  const UniquenessStatistics s = uniqueness_statistics(totals);
  EXPECT_EQ(s.deviation, 0.0f);
  EXPECT_EQ(s.average, 1833.0f);
}

// With deviation 0 all three thresholds fall on the average, 42, and the strongest word is tested
// first; 41 is below all of them.
TEST(UniquenessStatistics, OnePairMakesEveryValueFromTheAverageOnVeryHighlyUnlikely) {
  UniquenessTotals totals;
  totals.count = 1;
  totals.sum = 42.0f;
  totals.sum_of_squares = 1764.0f;
  const UniquenessStatistics s = uniqueness_statistics(totals);
  EXPECT_EQ(s.deviation, 0.0f);
  EXPECT_EQ(probability_word(42, s), "Very Highly Unlikely");
  EXPECT_EQ(probability_word(41, s), "");
  EXPECT_EQ(probability_word(0, s), "");
}

// The thresholds are 10 + 3 x 2 = 16, 18 and 20; 20, 18 and 16 check that a value exactly on a
// threshold gets its word.
TEST(UniquenessStatistics, WordsUseThreeFourAndFiveDeviations) {
  const UniquenessStatistics s{.lo = 1, .hi = 100, .average = 10.0f, .deviation = 2.0f, .count = 50};
  const std::pair<int, const char*> cases[] = {
      {20, "Very Highly Unlikely"}, {19, "Highly Unlikely"}, {18, "Highly Unlikely"}, {16, "Unlikely"}, {15, ""}};
  for (const auto& [value, word] : cases) EXPECT_EQ(probability_word(value, s), word) << value;
}

// Here the strongest word starts at 20 + 5 x 5 = 45, so 60 gets it. Partner 0 leaves the second ID
// field blank.
TEST(UniquenessReport, RankingLineWithWordAtColumn52AndEmptyRowsBeyondTheDeck) {
  const CardList cards = three_cards();
  const UniquenessStatistics s{.lo = 10, .hi = 60, .average = 20.0f, .deviation = 5.0f, .count = 3};
  EXPECT_EQ(ranking_line(1, {3, 1, 60}, cards, s),
            "   1  007008009  001002003    3    1      60       Very Highly Unlikely");
  EXPECT_EQ(ranking_line(2, {2, 0, 0}, cards, s), "   2  004005006               2    0       0");
  const std::vector<RankingRow> sorted{{3, 1, 60}, {1, 3, 60}, {2, 0, 0}};
  EXPECT_EQ(ranking_line(5, listed_row(sorted, 5), cards, s), "   5                          0    0       0");
  // Ranks 4 and 5 lie beyond the three rows and read as value 0, so only the two rows of 60 count.
  EXPECT_EQ(worded_rows(sorted, 5, s), 2);
}

TEST(UniquenessReport, NoValuedPairSaysSoInsteadOfNumbers) {
  const CardList cards = three_cards();
  const UniquenessStatistics s = uniqueness_statistics(UniquenessTotals{});
  EXPECT_EQ(uniqueness_heading(s)[4], kNoRareSetLine);
  EXPECT_EQ(ranking_line(1, {1, 0, 0}, cards, s), "   1  001002003               1    0       0       No rare set");
  const std::vector<RankingRow> rows{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // The text "No rare set" is not a probability word, so these rows are not counted although each
  // line shows it.
  EXPECT_EQ(worded_rows(rows, 3, s), 0);
}

TEST(UniquenessReport, HeadingLines) {
  const UniquenessStatistics s{.lo = 4, .hi = 9, .average = 5.0f, .deviation = 1.0f, .count = 4};
  const std::vector<std::string> want{
      "", "", "               UNIQUENESS VALUES (Average + 1-4 Standard Deviations)", "",
      "LO:   4  HI:    9  AV:   5  SD:   1  +1:    6  +2:    7  +3:    8  +4:    9"};
  EXPECT_EQ(uniqueness_heading(s), want);
  EXPECT_EQ(ranking_heading(), (std::vector<std::string>{"", "", std::string(kRankingHeading), ""}));
}

// Card 4's row must bring its own partner, 1; had only the cards moved, the second place would
// still hold partner 3.
TEST(UniquenessRanking, SortedHighestFirstWithRowsMovingWhole) {
  const std::vector<RankingRow> sorted = sorted_ranking({{1, 2, 10}, {2, 3, 40}, {3, 0, 0}, {4, 1, 25}});
  const std::vector<int> cards{sorted[0].card, sorted[1].card, sorted[2].card, sorted[3].card};
  EXPECT_EQ(cards, (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(sorted[1].partner, 1);
}

}  // namespace
}  // namespace tal::talcheck
