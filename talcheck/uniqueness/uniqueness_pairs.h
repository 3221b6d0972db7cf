// The uniqueness pair loop: every pair of cards valued by the rare sets it
// shares (runs of agreeing questions, long enough and given by few cards),
// with the running extremes, the sums for the statistics and each card's
// best partner in the uniqueness ranking.
#pragma once

#include <cstdint>
#include <vector>

#include "talcheck/cards/answer_codes.h"
#include "talcheck/uniqueness/ranking_row.h"
#include "talcheck/uniqueness/run_index.h"
#include "talcheck/cards/worker_share.h"

namespace tal::talcheck {

struct UniquenessLimits {
  int min_set_length = 3;  // a run counts from this length on
  int max_set_count = 5;   // ... when at most this many cards give its answers
};

// Where LO, the smallest running pair value, starts before the first pair
// is valued: 4000, not the largest value a pair can reach (49,800), so a
// run whose values all stay above 4000 reports LO as 4000, as the reports
// have always shown it.
inline constexpr std::int32_t kLowestValueStart = 4000;

struct UniquenessTotals {
  // The running pair value after every rare set: its largest and smallest.
  std::int32_t hi = 0;
  std::int32_t lo = kLowestValueStart;
  // Single-precision sums over the pairs with a value above 0, added in pair
  // order (A ascending, then B ascending), each addition rounded.
  float sum = 0.0f;
  float sum_of_squares = 0.0f;
  // Pairs with a value above 0: all N (N - 1) / 2 pairs can count, 124,750
  // already at 500 cards, so the count is held wider than 16 bits.
  std::int64_t count = 0;
  // Unsorted ranking: card n's row is ranking[n - 1].
  std::vector<RankingRow> ranking;
};

// The whole pair loop. threads = 0 takes the processors the program may
// run on; the result is the same for every thread count.
UniquenessTotals uniqueness_pairs(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits,
                                  int threads = 0);
// The same on the share's workers (a pool's: all of them).
UniquenessTotals uniqueness_pairs(const AnswerCodes& codes, const RunIndex& index, UniquenessLimits limits,
                                  WorkerShare workers);

}  // namespace tal::talcheck
