/*
 * One pass adds up the squares, and the deviation is worked out from that rounded sum.
 */
#include "common/contest/score_spread.h"

#include <cmath>

#include "common/text/numeric.h"

namespace tal {

ScoreSpread score_spread(const std::vector<float>& scores, float average) {
  ScoreSpread s;
  for (float score : scores) {
    const double deviation = static_cast<double>(score) - average;
    s.spread = single(s.spread + deviation * deviation);
  }
  // One score would divide by 0; scores 1, 2, 3 about 2 give 2 / 2, so 1.
  if (scores.size() > 1) s.deviation = single(std::sqrt(s.spread / (static_cast<double>(scores.size()) - 1.0)));
  return s;
}

}  // namespace tal
