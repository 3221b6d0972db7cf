#include "talitems/statistics.h"

#include <cmath>
#include <cstdint>

#include "common/numeric.h"

namespace tal::talitems {

ScoreStatistics score_statistics(const std::vector<float>& scores) {
  ScoreStatistics s;
  const auto n = static_cast<double>(scores.size());
  if (scores.empty()) return s;
  std::int64_t sum = 0;
  for (float score : scores) {
    sum = static_cast<std::int64_t>(round_half_even(static_cast<double>(sum) + score));
  }
  s.average = single(static_cast<double>(sum) / n);
  for (float score : scores) {
    const double deviation = static_cast<double>(score) - s.average;
    s.spread = single(s.spread + deviation * deviation);
  }
  if (scores.size() > 1) s.deviation = single(std::sqrt(s.spread / (n - 1.0)));
  return s;
}

}  // namespace tal::talitems
