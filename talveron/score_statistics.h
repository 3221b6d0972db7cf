// Average and standard deviation of all the students' scores.
#pragma once

#include <vector>

namespace tal::talveron {

struct ScoreStatistics {
  float average = 0.0f;
  float deviation = 0.0f;
};

// Over the scores in ranked order (lowest first), single precision: the sum
// and the sum of squared deviations are rounded to single at every addition.
// The deviation divides by the count - 1; a single score has deviation 0.
ScoreStatistics score_statistics(const std::vector<float>& ranked_scores);

}  // namespace tal::talveron
