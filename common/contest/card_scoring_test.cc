/*
 * Scores small cards against short keys and checks the counts, points, result codes and
 * percentages. Items start at column 11, so the first ten columns of a card or key do not affect
 * its score. The factor has to come from the total of the same weights the card is scored with.
 */
#include "common/contest/card_scoring.h"

#include <gtest/gtest.h>

#include "common/text/numeric.h"

namespace tal {
namespace {

TEST(CardScoring, RightBlankWrongAndInformationalItems) {
  // Weights A, B, blank, C with the key ABCD; the card answers A, blank, D, A.
  const Weights weights = build_weights("666000000 AB C", 14, "000000000 ");
  ASSERT_EQ(weights.total, 6);
  const CardScore s = score_card("001001001 A DA", "555004000 ABCD", weights, 14, score_factor(weights.total));
  EXPECT_EQ(s.results, "2100");  // item 3 is informational but still compared
  EXPECT_EQ(s.wrong, 1);
  EXPECT_EQ(s.blank, 1);
  EXPECT_EQ(s.right, 1);
  // The right item of weight 1 earns 2 and the blank one of weight 2 earns 2; the score is then 4
  // x 100 / (6 x 2).
  EXPECT_EQ(s.points, 4);
  // Weight 1 answered right plus weight 3 answered wrong; the blank item's 2 stays out.
  EXPECT_EQ(s.marked, 4);
  EXPECT_FLOAT_EQ(s.score, 100.0f / 3.0f);
}

TEST(CardScoring, AllBlankAllRightAllWrongAndLowerCase) {
  const Weights weights = build_weights("666000000 ABCDE", 15, "000000000 ");
  const float factor = score_factor(weights.total);
  const char* key = "555005000 ABCDE";
  // The card ends before column 11, so its five items count as blanks and earn half the points.
  EXPECT_EQ(score_card("001001001", key, weights, 15, factor).score, 50.0f);
  EXPECT_EQ(score_card("001001001 ABCDE", key, weights, 15, factor).score, 100.0f);
  EXPECT_EQ(score_card("001001001 BCDEA", key, weights, 15, factor).score, 0.0f);
  const CardScore lower = score_card("001001001 abcde", key, weights, 15, factor);
  EXPECT_EQ(lower.results, "00000");
  EXPECT_EQ(lower.wrong, 5);
}

TEST(CardScoring, ScoreIsStoredInSinglePrecision) {
  // 57 points of a total item weight of 40 give exactly 71.25.
  EXPECT_EQ(single(57 * static_cast<double>(score_factor(40))), 71.25f);
  EXPECT_EQ(score_factor(12), static_cast<float>(100.0 / 24));
  EXPECT_EQ(score_factor(0), 0.0f);
}

TEST(CardScoring, EveryCardScoredInOrderAndHeardOnce) {
  const Weights weights = build_weights("666000000 AB", 12, "000000000 ");
  // The second card has no answer columns at all and is scored as two blanks.
  const std::vector<std::string> cards{"001001001 AB", "001001002", "001001003 BA"};
  std::vector<std::string> heard;
  const std::vector<CardScore> scores =
      score_cards(cards, "555002000 AB", weights, 12, [&](int number, const std::string& card, const CardScore& s) {
        heard.push_back(std::to_string(number) + " " + card + " " + s.results);
      });
  EXPECT_EQ(heard, (std::vector<std::string>{"1 001001001 AB 22", "2 001001002 11", "3 001001003 BA 00"}));
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].score, 100.0f);
  EXPECT_EQ(scores[1].score, 50.0f);
  EXPECT_EQ(scores[2].score, 0.0f);
}

}  // namespace
}  // namespace tal
