/*
 * Tallies the whole deck in the constructor, one row of six counters per question, and answers
 * lookups from that table. Both go through the same character-to-slot mapping, so a mark is looked
 * up where it was counted.
 */
#include "talcheck/bar_graph/mark_distribution.h"

#include <algorithm>

namespace tal::talcheck {

namespace {

// The table's slot for a mark, or -1 for a character it does not count.
int slot_of(char mark) {
  if (mark >= 'A' && mark <= 'E') return mark - 'A';
  if (mark == ' ') return 5;
  return -1;
}

}  // namespace

MarkDistribution::MarkDistribution(const CardList& cards)
    : counts_(static_cast<std::size_t>(std::max(cards.item_count(), 0)), std::array<int, 6>{}) {
  for (int j = 1; j <= cards.item_count(); ++j) {
    for (int n = 1; n <= cards.card_count(); ++n) {
      const int slot = slot_of(cards.mark(n, j));
      if (slot >= 0) ++counts_[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(slot)];
    }
  }
}

int MarkDistribution::count(int question, char mark) const {
  const int slot = slot_of(mark);
  // Question 6 of a five-question deck gives 0 instead of reading past the table.
  if (slot < 0 || question < 1 || question > static_cast<int>(counts_.size())) return 0;
  return counts_[static_cast<std::size_t>(question - 1)][static_cast<std::size_t>(slot)];
}

}  // namespace tal::talcheck
