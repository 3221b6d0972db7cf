// The histogram block of PRINT.FIL: the score histogram with the average,
// the standard deviation and the number of tests.
#pragma once

#include <string>
#include <vector>

#include "talitems/ranked_deck.h"

namespace tal::talitems {

// The block's text, '\n' ending each line, closed by the form-feed line;
// the scores in ranked (ascending) order. Unlike the scoring program's
// histogram it has no title and no line with the deck name, time and date.
std::string histogram_block(const std::vector<float>& ranked_scores, const HistogramStatistics& statistics);

}  // namespace tal::talitems
