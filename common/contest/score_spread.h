// How far the scores lie from their average, as both the scoring and the
// item analysis programs report it.
#pragma once

#include <vector>

namespace tal {

struct ScoreSpread {
  float spread = 0.0f;     // sum of the squared deviations from the average
  float deviation = 0.0f;  // standard deviation, dividing by the count - 1
};

// Over the scores in the order given: each squared deviation is worked out
// in double and rounded when it is added to the single-precision sum, so the
// order counts. A single score (or none) has deviation 0.
ScoreSpread score_spread(const std::vector<float>& scores, float average);

}  // namespace tal
