/*
 * Condenses the pair loop's totals into average and deviation, then judges single values against
 * them. The statistics must come first, since probability_word and worded_rows compare with their
 * thresholds. Sorting is separate and needs only the rows; listed_row and worded_rows expect its
 * result.
 */
#include "talcheck/uniqueness/uniqueness_statistics.h"

#include <cmath>
#include <utility>

#include "common/contest/ordering_sort.h"

namespace tal::talcheck {

UniquenessStatistics uniqueness_statistics(const UniquenessTotals& totals) {
  UniquenessStatistics statistics;
  statistics.lo = totals.lo;
  statistics.hi = totals.hi;
  statistics.count = totals.count;
  // Avoids dividing by 0; lo and hi are already copied.
  if (totals.count == 0) return statistics;
  const auto count = static_cast<float>(totals.count);
  statistics.average = totals.sum / count;
  // One pair would make the divisor count - 1 zero, so its deviation stays 0.
  if (totals.count >= 2) {
    // Each step is stored in single precision, as the sums are.
    const float square_of_sum = totals.sum * totals.sum;
    const float share = square_of_sum / count;
    const float spread = totals.sum_of_squares - share;
    const float variance = spread / (count - 1.0f);
    // The root of a negative variance would be NaN, and every threshold comparison would then
    // fail.
    statistics.deviation = variance <= 0.0f ? 0.0f : std::sqrt(variance);
  }
  return statistics;
}

std::vector<RankingRow> sorted_ranking(std::vector<RankingRow> rows) {
  // The sort counts positions from 1, the vector from 0.
  const auto at = [&rows](int i) -> RankingRow& { return rows[static_cast<std::size_t>(i - 1)]; };
  ordering_sort(
      static_cast<int>(rows.size()), [&](int i, int j) { return at(i).value < at(j).value; },
      [&](int i, int j) { std::swap(at(i), at(j)); });
  return rows;
}

std::string_view probability_word(std::int32_t value, const UniquenessStatistics& statistics) {
  // Without this, average and deviation 0 would give even value 0 the strongest word.
  if (statistics.count == 0) return {};
  const auto v = static_cast<float>(value);
  const float av = statistics.average, sd = statistics.deviation;
  // Strongest first, because a value that reaches + 5 also reaches + 4 and + 3.
  if (v >= av + 5.0f * sd) return "Very Highly Unlikely";
  if (v >= av + 4.0f * sd) return "Highly Unlikely";
  if (v >= av + 3.0f * sd) return "Unlikely";
  return {};
}

RankingRow listed_row(const std::vector<RankingRow>& sorted, int rank) {
  if (rank < 1 || rank > static_cast<int>(sorted.size())) return {};
  return sorted[static_cast<std::size_t>(rank - 1)];
}

int worded_rows(const std::vector<RankingRow>& sorted, int listed, const UniquenessStatistics& statistics) {
  int worded = 0;
  for (int r = 1; r <= listed; ++r) {
    if (!probability_word(listed_row(sorted, r).value, statistics).empty()) ++worded;
  }
  return worded;
}

}  // namespace tal::talcheck
