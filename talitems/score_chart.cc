/*
 * Counts a ranked deck's scores into 101 whole-percent bins, adds the mean and passes the result
 * to the SVG writer.
 */
#include "talitems/score_chart.h"

#include "common/contest/histogram.h"

namespace tal::talitems {

ScoreDistribution score_distribution(const RankedDeck& deck) {
  ScoreDistribution distribution;
  distribution.title = "Scores of " + deck.file_name;
  distribution.cards_per_percent.assign(101, 0);
  for (float score : deck.cards.scores) {
    const int bin = score_bin(score);
    // A bin outside 0 to 100 is dropped, since it would index past the 101 counters.
    if (bin >= 0 && bin <= 100) ++distribution.cards_per_percent[static_cast<std::size_t>(bin)];
  }
  if (deck.card_count() > 0) distribution.mean = deck.statistics.average;
  return distribution;
}

std::string score_chart(const RankedDeck& deck) { return score_chart_svg(score_distribution(deck)); }

}  // namespace tal::talitems
