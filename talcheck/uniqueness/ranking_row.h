// One row of the uniqueness ranking: a card, the partner that gives it its
// highest pair uniqueness value, and that value. Partner 0 means no partner
// (card 0 stands for the answer key in the paired reports).
#pragma once

#include <cstdint>

namespace tal::talcheck {

struct RankingRow {
  int card = 0;
  int partner = 0;
  // A pair value reaches (N - 2) x item count, beyond 16 bits.
  std::int32_t value = 0;
};

}  // namespace tal::talcheck
