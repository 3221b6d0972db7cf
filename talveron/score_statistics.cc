#include "talveron/score_statistics.h"

#include "common/text/numeric.h"
#include "common/contest/score_spread.h"

namespace tal::talveron {

WinnerStatistics single_sum_statistics(const std::vector<float>& ranked_scores) {
  WinnerStatistics stats;
  const auto n = static_cast<double>(ranked_scores.size());
  if (ranked_scores.empty()) return stats;
  // Each term is worked out in double and rounded when it is added to the
  // single-precision sum, so the summing order (lowest score first) counts.
  float sum = 0.0f;
  for (float score : ranked_scores) sum = single(static_cast<double>(sum) + score);
  stats.average = single(sum / n);
  stats.deviation = score_spread(ranked_scores, stats.average).deviation;
  return stats;
}

}  // namespace tal::talveron
