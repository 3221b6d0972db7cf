/*
 * Builds the distribution of the match count in one array updated in place, then sums it into
 * upper tails: chances 0.5 and 0.5 give upper 1, 0.75, 0.25.
 */
#include "talcheck/copy_index/copy_index_tail.h"

#include <algorithm>
#include <cmath>

namespace tal::talcheck {

MatchLaw match_law(std::span<const double> agree) {
  const std::size_t n = agree.size();
  MatchLaw law;
  std::vector<double> f(n + 1, 0.0);
  f[0] = 1;
  double variance = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double p = std::clamp(agree[i], 0.0, 1.0);
    law.expected += p;
    variance += p * (1 - p);
    // m runs downward so that f[m - 1] still holds its value from before question i; upward, the
    // question would be counted repeatedly.
    for (std::size_t m = i + 1; m >= 1; --m) f[m] = f[m] * (1 - p) + f[m - 1] * p;
    f[0] *= 1 - p;
  }
  law.sd = std::sqrt(variance);
  law.upper.assign(n + 1, 0.0);
  double tail = 0;
  for (std::size_t m = n + 1; m-- > 0;) {
    tail += f[m];
    law.upper[m] = tail < 1e-300 ? 0.0 : std::min(tail, 1.0);
  }
  law.upper[0] = 1;
  return law;
}

}  // namespace tal::talcheck
