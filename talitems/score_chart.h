// SCORES.SVG: the score distribution of the histogram block as a bar chart,
// one bar per whole percent that has cards, binned as the histogram bins
// them, with the block's average marked.
#pragma once

#include <string>

#include "talitems/score_chart_svg.h"
#include "talitems/ranked_deck.h"

namespace tal::talitems {

inline constexpr const char* kScoreChartFile = "SCORES.SVG";

ScoreDistribution score_distribution(const RankedDeck& deck);

// The picture's file text.
std::string score_chart(const RankedDeck& deck);

}  // namespace tal::talitems
