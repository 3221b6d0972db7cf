#include "talitems/ranked_deck.h"

#include <gtest/gtest.h>

namespace tal::talitems {
namespace {

TEST(ItemsRankedDeck, IdOrderComparesTheWholeIdFieldAsText) {
  std::vector<std::string> cards{"012001001 A", "005002001 B", "005001009 C", "", "10 D"};
  order_by_id(cards);
  EXPECT_EQ(cards, (std::vector<std::string>{"", "005001009 C", "005002001 B", "012001001 A", "10 D"}));
}

TEST(ItemsRankedDeck, RankingMovesImageScoreAndMarkedAfterTheDeckOrderSums) {
  // Key AB, weights A and B: total 3. Results 22, 21, 02 and 11, scores
  // 100, 66.67, 66.67 and 50.
  const Weights weights = build_weights("666000000 AB", 12, "666000000 ");
  CardTable table =
      score_card_table({"001001001 AB", "002001001 A", "003001001 CB", "004001001"}, "555002000 AB", weights, 12);
  const float third = 200.0f / 3;
  ASSERT_EQ(table.item_sums.size(), 2u);
  const ResultSums& first = table.item_sums[0];
  EXPECT_EQ(first.right_sum, 100.0f + third);
  EXPECT_EQ(first.wrong_sum, third);
  EXPECT_EQ(first.blank_sum, 50.0f);
  EXPECT_EQ(first.right, 2.0f);
  const ResultSums& second = table.item_sums[1];
  EXPECT_EQ(second.right_sum, 100.0f + third);
  EXPECT_EQ(second.blank_sum, third + 50.0f);
  EXPECT_EQ(second.wrong, 0.0f);

  rank_by_score(table);
  // Cards 002 and 003 score alike; the gaps 2 and 1 of the ordering sort
  // leave 003 first.
  EXPECT_EQ(table.images,
            (std::vector<std::string>{"004001001", "003001001 CB", "002001001 A", "001001001 AB"}));
  EXPECT_EQ(table.marked, (std::vector<int>{0, 3, 1, 3}));
  EXPECT_EQ(table.deck_index, (std::vector<int>{3, 2, 1, 0}));  // leads back to deck order
  EXPECT_EQ(table.scores.front(), 50.0f);
  EXPECT_EQ(table.scores.back(), 100.0f);
}

TEST(ItemsRankedDeck, CounterHearsEveryCard) {
  const Weights weights = build_weights("666000000 A", 11, "666000000 ");
  std::vector<int> heard;
  score_card_table({"1", "2", "3"}, "555001000 A", weights, 11, [&](int n) { heard.push_back(n); });
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tal::talitems
