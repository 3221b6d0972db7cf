// The score histogram shared by the scoring and item analysis programs:
// one row per occupied bin, from the highest down to the lowest, with a row
// of frequency 0 for every bin between two occupied ones, and one "X" per
// student (bars are not scaled).
#pragma once

#include <string>
#include <vector>

namespace tal {

// The bin of a score: the integer part of score + 0.55. Both are
// single-precision values added in higher precision, so a score stored as
// 71.45 (just below 71.45) falls in bin 71 while 71.46 falls in bin 72.
int score_bin(float score);

// The integer part of value + 0.55 (0.55 as a single-precision constant),
// the rounding of the histogram bins and of the plot's percent marked.
int bin_of(double value);

// The rows, without line ends, for scores in ascending order (the ranked
// order, highest last). No scores give no rows.
std::vector<std::string> histogram_rows(const std::vector<float>& ascending_scores);

// The three lines under the rows, each ended by '\n': "AVERAGE =", "STANDARD
// DEVIATION =" (both to two decimals) and "NUMBER =" with the count of
// scores.
std::string histogram_totals(float average, float deviation, int number);

}  // namespace tal
