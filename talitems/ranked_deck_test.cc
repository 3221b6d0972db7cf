/*
 * Checks a deck on its way from ID order through scoring to ranking. Small decks worked by hand
 * fix the expected sums, the order of ties and the counter's calls. The last test ranks 9000
 * generated cards on one worker and holds the results of 2 and 7 workers to that one, with floats
 * compared exactly, so the order of summing counts as part of the result.
 */
#include "talitems/ranked_deck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tal::talitems {
namespace {

TEST(ItemsRankedDeck, IdOrderComparesTheWholeIdFieldAsText) {
  // Text is compared character by character, so "10 D" comes last although 10 is the smallest
  // number: its 1 is above the 0 that starts the other IDs.
  CardImages cards(std::vector<std::string>{"012001001 A", "005002001 B", "005001009 C", "", "10 D"});
  order_by_id(cards);
  EXPECT_EQ(cards.views(), (std::vector<std::string_view>{"", "005001009 C", "005002001 B", "012001001 A", "10 D"}));
}

TEST(ItemsRankedDeck, RankingMovesImageScoreAndMarkedAfterTheDeckOrderSums) {
  // Key AB, weights A and B: total 3. Results 22, 21, 02 and 11, scores
  // 100, 66.67, 66.67 and 50.
  const Weights weights = build_weights("666000000 AB", 12, "666000000 ");
  WorkerPool pool(1);
  CardTable table =
      score_card_table(CardImages({"001001001 AB", "002001001 A", "003001001 CB", "004001001"}), "555002000 AB", weights,
                       12, pool);
  // Item A weighs 1 and item B 2, so 6 points make 100. Card 002 earns 2 for A and 2 for the
  // blank, card 003 earns 4 for B: both have 4 of 6.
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

  rank_by_score(table, pool);
  // Cards 002 and 003 score alike; the gaps 2 and 1 of the ordering sort
  // leave 003 first.
  EXPECT_EQ(table.images.views(),
            (std::vector<std::string_view>{"004001001", "003001001 CB", "002001001 A", "001001001 AB"}));
  // A wrong mark counts like a right one: CB gives 1 + 2 = 3, while the blank in card 002 leaves
  // only 1.
  EXPECT_EQ(table.marked, (std::vector<int>{0, 3, 1, 3}));
  EXPECT_EQ(table.deck_index, (std::vector<int>{3, 2, 1, 0}));  // leads back to deck order
  EXPECT_EQ(table.scores.front(), 50.0f);
  EXPECT_EQ(table.scores.back(), 100.0f);
}

TEST(ItemsRankedDeck, CounterHearsEveryCard) {
  const Weights weights = build_weights("666000000 A", 11, "666000000 ");
  std::vector<int> heard;
  WorkerPool pool(2);
  // The lambda appends without a lock, which relies on the calls coming one at a time and ending
  // before score_card_table returns.
  score_card_table(CardImages({"1", "2", "3"}), "555001000 A", weights, 11, pool, [&](int n) { heard.push_back(n); });
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

// A deck of several blocks of cards, with short cards, marks outside A to
// E and an informational item, and many ties in the scores.
std::vector<std::string> mixed_deck(int cards, int items, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> deck;
  for (int c = 0; c < cards; ++c) {
    // The base of 100000000 keeps every ID at nine digits, and the space fills column 10, so the
    // marks start in column 11.
    std::string card = std::to_string(100000000 + static_cast<int>(random() % 900000000)) + " ";
    const int length = items - static_cast<int>(random() % 3);
    for (int i = 0; i < length; ++i) card += "AABCDE x"[random() % 8];
    deck.push_back(card);
  }
  return deck;
}

TEST(ItemsRankedDeck, AnyNumberOfWorkersGivesTheSameDeck) {
  std::string key = "555040000 ", weights = "666000000 ";
  for (int i = 0; i < 40; ++i) {
    key += "ABCDEx"[i % 6];
    weights += i == 7 ? ' ' : "ABCI"[i % 4];
  }
  const Weights w = build_weights(weights, 50, "666000000 ");
  CardImages cards(mixed_deck(9000, 40, 17));
  order_by_id(cards);
  // Each rank_deck call takes its images over, so the ordered text is kept as strings and every
  // run builds its own CardImages from it.
  const std::vector<std::string> ordered(cards.views().begin(), cards.views().end());
  const RankedDeck one = rank_deck("M.DOC", key, 50, w, CardImages(ordered), {}, 1);
  for (int threads : {2, 7}) {
    SCOPED_TRACE(std::to_string(threads) + " workers");
    const RankedDeck many = rank_deck("M.DOC", key, 50, w, CardImages(ordered), {}, threads);
    EXPECT_EQ(many.cards.images.views(), one.cards.images.views());
    EXPECT_EQ(many.cards.scores, one.cards.scores);
    EXPECT_EQ(many.cards.marked, one.cards.marked);
    ASSERT_EQ(many.cards.item_sums.size(), one.cards.item_sums.size());
    for (std::size_t i = 0; i < one.cards.item_sums.size(); ++i) {
      const ResultSums& a = one.cards.item_sums[i];
      const ResultSums& b = many.cards.item_sums[i];
      // Single-precision sums can change with the order of adding, so subtotals added up per
      // worker could differ here in the last bits.
      EXPECT_TRUE(a.right_sum == b.right_sum && a.blank_sum == b.blank_sum && a.wrong_sum == b.wrong_sum &&
                  a.right == b.right && a.blank == b.blank && a.wrong == b.wrong)
          << "item " << i + 1;
    }
    ASSERT_EQ(many.tally.runs().size(), one.tally.runs().size());
    for (std::size_t r = 0; r < one.tally.runs().size(); ++r) {
      EXPECT_EQ(many.tally.runs()[r].points, one.tally.runs()[r].points);
      EXPECT_EQ(many.tally.runs()[r].cards, one.tally.runs()[r].cards);
      for (std::size_t i = 0; i < one.tally.items(); ++i) {
        for (int kind = 0; kind < kMarkKinds; ++kind) ASSERT_EQ(many.tally.count(r, i, kind), one.tally.count(r, i, kind));
      }
    }
    EXPECT_EQ(many.tally.right_squares(), one.tally.right_squares());
  }
}

}  // namespace
}  // namespace tal::talitems
