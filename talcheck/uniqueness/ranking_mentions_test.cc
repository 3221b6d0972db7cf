#include "talcheck/uniqueness/ranking_mentions.h"

#include <gtest/gtest.h>

#include <random>

namespace tal::talcheck {
namespace {

// The rows naming a or b, found by reading every row, against the index on
// random rankings: rows without a partner, rows naming one card twice and
// names outside the deck (which name nothing) included.
TEST(RankingMentions, RowsNamingEitherCardAreThoseOfAWholeReading) {
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    const int cards = 1 + static_cast<int>(random() % 30);
    std::vector<RankingRow> ranking(random() % 40);
    for (RankingRow& row : ranking) {
      row.card = static_cast<int>(random() % static_cast<unsigned>(cards + 3)) - 1;
      row.partner = random() % 4 == 0 ? row.card : static_cast<int>(random() % static_cast<unsigned>(cards + 2));
    }
    const RankingMentions mentions(ranking, cards);
    for (int a = -1; a <= cards + 1; ++a) {
      for (int b = -1; b <= cards + 1; ++b) {
        const auto names = [&](const RankingRow& row, int n) {
          return n >= 0 && n <= cards && (row.card == n || row.partner == n);
        };
        std::vector<int> want;
        for (std::size_t r = 0; r < ranking.size(); ++r) {
          if (names(ranking[r], a) || names(ranking[r], b)) want.push_back(static_cast<int>(r));
        }
        ASSERT_EQ(mentions.rows_naming(a, b), want) << "round " << round << " cards " << a << ", " << b;
      }
    }
  }
}

}  // namespace
}  // namespace tal::talcheck
