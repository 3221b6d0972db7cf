// What the uniqueness ranking is measured against: the extremes, average
// and standard deviation of the pair values, the ranking in order of value,
// and the words that say how unlikely a value is by chance alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "talcheck/uniqueness/ranking_row.h"
#include "talcheck/uniqueness/uniqueness_pairs.h"

namespace tal::talcheck {

struct UniquenessStatistics {
  std::int32_t lo = kLowestValueStart;
  std::int32_t hi = 0;
  float average = 0.0f;
  float deviation = 0.0f;
  // Pairs with a value above 0; with none there is no average to compare
  // with, and the reports say so instead of printing numbers.
  std::int64_t count = 0;
};

// The average is the sum over the count; the standard deviation, from two
// pairs on, is the root of (squares - sum x sum / count) / (count - 1),
// every step rounded to single precision. A variance that rounding takes
// below 0 gives 0. No pair: average and deviation 0.
UniquenessStatistics uniqueness_statistics(const UniquenessTotals& totals);

// The rows, highest value first, by the suite's ordering sort (equal values
// end in the order its exact steps give them).
std::vector<RankingRow> sorted_ranking(std::vector<RankingRow> rows);

// "Very Highly Unlikely" from the average + 5 standard deviations on,
// "Highly Unlikely" from + 4, "Unlikely" from + 3; otherwise, and when no
// pair has a value, no word (empty).
std::string_view probability_word(std::int32_t value, const UniquenessStatistics& statistics);

// Row r (1 ..) of the sorted ranking; beyond its last row an empty row.
RankingRow listed_row(const std::vector<RankingRow>& sorted, int rank);

// How many of the first `listed` rows get a probability word.
int worded_rows(const std::vector<RankingRow>& sorted, int listed, const UniquenessStatistics& statistics);

}  // namespace tal::talcheck
