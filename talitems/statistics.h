// Average, spread and standard deviation of the ranked scores.
#pragma once

#include <vector>

#include "talitems/ranked_deck.h"

namespace tal::talitems {

// The average divides an integer running sum by the card count: each score
// is added and the sum rounded to the nearest integer (halves to even) at
// once, so two scores of 62.5 average 62. The sum is wider than 16 bits,
// since 328 perfect scores already pass 32767. No scores give all zeros and
// a single score a standard deviation of 0. (The scoring program keeps its
// sum in single precision instead.)
HistogramStatistics whole_sum_statistics(const std::vector<float>& scores);

}  // namespace tal::talitems
