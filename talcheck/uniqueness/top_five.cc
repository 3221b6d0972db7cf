/*
 * Keeps a descending list of five by shifting and inserting, then carries one card's list into the
 * ranking rows.
 */
#include "talcheck/uniqueness/top_five.h"

namespace tal::talcheck {

void TopFive::insert_at(std::size_t at, Partner partner) {
  // Runs from the end down, so that each entry is copied before it is overwritten; the last one
  // drops out.
  for (std::size_t m = entries_.size() - 1; m > at; --m) entries_[m] = entries_[m - 1];
  entries_[at] = partner;
}

void TopFive::enter(int card, std::int32_t value) {
  if (value > entries_[0].value) {
    insert_at(0, {card, value});
    return;
  }
  for (std::size_t m = 1; m < entries_.size(); ++m) {
    if (entries_[m].value < value) {
      insert_at(m, {card, value});
      return;
    }
  }
}

void update_ranking(std::vector<RankingRow>& rows, int card_a, const TopFive& top) {
  RankingRow& own = rows[static_cast<std::size_t>(card_a - 1)];
  // An empty list counts as 0 here, so it leaves a row with a positive value alone.
  if (own.value <= top.entry(1).value) {
    own.partner = top.entry(1).card;
    own.value = top.entry(1).value;
  }
  for (int m = 2; m <= 5; ++m) {
    const Partner& entry = top.entry(m);
    if (entry.card < 1 || entry.card > static_cast<int>(rows.size())) continue;  // an empty entry
    RankingRow& row = rows[static_cast<std::size_t>(entry.card - 1)];
    // On a tie the partner given by an earlier call stays.
    if (entry.value > row.value) {
      row.partner = card_a;
      row.value = entry.value;
    }
  }
}

}  // namespace tal::talcheck
