/*
 * Builds an index from card to ranking rows in two passes over the ranking, one to count and one
 * to place, and answers a query by merging two ascending slices of it.
 */
#include "talcheck/uniqueness/ranking_mentions.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tal::talcheck {

// One start for each card from 0 to cards and a closing end: 3 cards need 5 slots.
RankingMentions::RankingMentions(const std::vector<RankingRow>& ranking, int cards)
    : first_(static_cast<std::size_t>(std::max(cards, 0)) + 2, 0) {
  const auto named = [cards](int n) { return n >= 0 && n <= cards; };
  // Each row counted under its card and, when another, its partner; then
  // filled in ranking order, so that every card's rows stay in that order.
  const auto each_name = [&](auto visit) {
    for (std::size_t r = 0; r < ranking.size(); ++r) {
      const RankingRow& row = ranking[r];
      if (named(row.card)) visit(row.card, static_cast<int>(r));
      if (named(row.partner) && row.partner != row.card) visit(row.partner, static_cast<int>(r));
    }
  };
  // Counting one slot up makes the running sum leave in first_[n] the number of rows held by the
  // cards before n.
  each_name([&](int n, int) { ++first_[static_cast<std::size_t>(n) + 1]; });
  for (std::size_t n = 1; n < first_.size(); ++n) first_[n] += first_[n - 1];
  rows_.resize(static_cast<std::size_t>(first_.back()));
  // The fill moves these copies, because first_ must keep the starts for the queries.
  std::vector<int> next(first_.begin(), first_.end() - 1);
  each_name([&](int n, int r) { rows_[static_cast<std::size_t>(next[static_cast<std::size_t>(n)]++)] = r; });
}

std::vector<int> RankingMentions::rows_naming(int a, int b) const {
  const int cards = static_cast<int>(first_.size()) - 2;
  const auto rows_of = [&](int n) {
    if (n < 0 || n > cards) return std::pair{rows_.begin(), rows_.begin()};
    return std::pair{rows_.begin() + first_[static_cast<std::size_t>(n)],
                     rows_.begin() + first_[static_cast<std::size_t>(n) + 1]};
  };
  const auto [a_first, a_last] = rows_of(a);
  if (a == b) return {a_first, a_last};
  const auto [b_first, b_last] = rows_of(b);
  std::vector<int> rows;
  // A row naming both cards comes out once: {0, 2} and {2, 5} give {0, 2, 5}.
  std::set_union(a_first, a_last, b_first, b_last, std::back_inserter(rows));
  return rows;
}

}  // namespace tal::talcheck
