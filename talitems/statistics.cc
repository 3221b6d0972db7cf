/*
 * Averages scores through a running sum rounded at each step, then measures spread and deviation
 * around that average.
 */
#include "talitems/statistics.h"

#include <cstdint>

#include "common/text/numeric.h"
#include "common/contest/score_spread.h"

namespace tal::talitems {

HistogramStatistics whole_sum_statistics(const std::vector<float>& scores) {
  HistogramStatistics s;
  const auto n = static_cast<double>(scores.size());
  if (scores.empty()) return s;
  std::int64_t sum = 0;
  for (float score : scores) {
    // Two scores of 62.5 give 62, then 124.5 rounded to 124, hence 62.
    sum = static_cast<std::int64_t>(round_half_even(static_cast<double>(sum) + score));
  }
  s.average = single(static_cast<double>(sum) / n);
  const ScoreSpread spread = score_spread(scores, s.average);
  s.spread = spread.spread;
  s.deviation = spread.deviation;
  return s;
}

}  // namespace tal::talitems
