/*
 * Builds the histogram section as one string, from the stamped heading through the bin rows and
 * totals to the form feed.
 */
#include "talveron/histogram_section.h"

#include "common/contest/histogram.h"

namespace tal::talveron {

std::string histogram_section(const std::string& stamp, const std::vector<float>& ranked_scores,
                              const WinnerStatistics& stats) {
  std::string text = std::string(13, ' ') + "HISTOGRAM\n" + stamp + "\n\nFREQ  SCORE  HISTOGRAM\n\n";
  for (const std::string& row : histogram_rows(ranked_scores)) text += row + "\n";
  text += '\n';
  // The number printed is the list's size, so stats must come from these same scores.
  text += histogram_totals(stats.average, stats.deviation, static_cast<int>(ranked_scores.size()));
  text += "\n\n\n\f\n";
  return text;
}

}  // namespace tal::talveron
