#include "talitems/ranked_deck.h"

#include <gtest/gtest.h>

namespace tal::talitems {
namespace {

TEST(ItemsRankedDeck, IdOrderComparesTheWholeIdFieldAsText) {
  std::vector<std::string> cards{"012001001 A", "005002001 B", "005001009 C", "", "10 D"};
  order_by_id(cards);
  EXPECT_EQ(cards, (std::vector<std::string>{"", "005001009 C", "005002001 B", "012001001 A", "10 D"}));
}

TEST(ItemsRankedDeck, RankingMovesImageScoreAndMarkedButNotResults) {
  // Key AB, weights A and B: total 3.
  const Weights weights = build_weights("666000000 AB", 12, "666000000 ");
  CardTable table =
      score_card_table({"001001001 AB", "002001001 A", "003001001 CB", "004001001"}, "555002000 AB", weights, 12);
  const std::vector<std::string> results{"22", "21", "02", "11"};
  ASSERT_EQ(table.results, results);
  const std::vector<float> deck_scores{100.0f, 200.0f / 3, 200.0f / 3, 50.0f};
  for (std::size_t i = 0; i < deck_scores.size(); ++i) EXPECT_FLOAT_EQ(table.score_copies[i], deck_scores[i]);

  rank_by_score(table);
  // Cards 002 and 003 score alike; the gaps 2 and 1 of the ordering sort
  // leave 003 first.
  EXPECT_EQ(table.images,
            (std::vector<std::string>{"004001001", "003001001 CB", "002001001 A", "001001001 AB"}));
  EXPECT_EQ(table.marked, (std::vector<int>{0, 3, 1, 3}));
  EXPECT_EQ(table.deck_index, (std::vector<int>{3, 2, 1, 0}));  // leads back to the results
  EXPECT_EQ(table.scores.front(), 50.0f);
  EXPECT_EQ(table.scores.back(), 100.0f);
  EXPECT_EQ(table.results, results);  // deck order
  for (std::size_t i = 0; i < deck_scores.size(); ++i) EXPECT_FLOAT_EQ(table.score_copies[i], deck_scores[i]);
}

TEST(ItemsRankedDeck, CounterHearsEveryCard) {
  const Weights weights = build_weights("666000000 A", 11, "666000000 ");
  std::vector<int> heard;
  score_card_table({"1", "2", "3"}, "555001000 A", weights, 11, [&](int n) { heard.push_back(n); });
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tal::talitems
