/*
 * Joins the heading, histogram rows, totals and form feed into one printable string.
 */
#include "talitems/histogram_block.h"

#include "common/contest/histogram.h"

namespace tal::talitems {

std::string histogram_block(const std::vector<float>& ranked_scores, const HistogramStatistics& statistics) {
  std::string text = "FREQ  SCORE  HISTOGRAM\n";
  for (const std::string& row : histogram_rows(ranked_scores)) text += row + "\n";
  text += "\n";
  // The number comes from the scores, so the statistics must describe the same deck.
  text += histogram_totals(statistics.average, statistics.deviation, static_cast<int>(ranked_scores.size()));
  text += "\f\n";
  return text;
}

}  // namespace tal::talitems
