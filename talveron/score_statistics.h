// Average and standard deviation of all the students' scores, printed at the
// foot of WINNER.FIL and under the histogram.
#pragma once

#include <vector>

namespace tal::talveron {

struct WinnerStatistics {
  float average = 0.0f;
  float deviation = 0.0f;
};

// Over the scores in ranked order (lowest first), single precision: the sum
// and the sum of squared deviations are rounded to single at every addition.
// The deviation divides by the count - 1; a single score has deviation 0.
// (The item analysis rounds its sum to whole numbers instead.)
WinnerStatistics single_sum_statistics(const std::vector<float>& ranked_scores);

}  // namespace tal::talveron
