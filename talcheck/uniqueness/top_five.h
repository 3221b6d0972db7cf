// The five best partners of one card A, and how they enter the uniqueness
// ranking once all of A's pairs are valued.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "talcheck/uniqueness/ranking_row.h"

namespace tal::talcheck {

struct Partner {
  int card = 0;
  std::int32_t value = 0;
};

class TopFive {
 public:
  // A value above entry 1's becomes entry 1; otherwise it goes to the first
  // of entries 2 to 5 whose value is smaller, or nowhere. A value equal to
  // an entry's goes below it, so the earlier partner keeps its place.
  void enter(int card, std::int32_t value);
  // Entry m, 1 .. 5; all 0 until filled.
  const Partner& entry(int m) const { return entries_[static_cast<std::size_t>(m - 1)]; }

 private:
  void insert_at(std::size_t at, Partner partner);

  std::array<Partner, 5> entries_{};
};

// Row A takes entry 1 when its own value is not larger; the cards of entries
// 2 to 5 take A as partner where the entry beats their row's value. Entry
// 1's card is not given A, so A's best pair is listed once, under A. Rows
// are unsorted: card n's row is rows[n - 1].
void update_ranking(std::vector<RankingRow>& rows, int card_a, const TopFive& top);

}  // namespace tal::talcheck
