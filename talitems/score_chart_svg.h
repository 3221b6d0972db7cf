// The score distribution as a picture: a bar for every whole percent that
// has cards, on a scale that spans the cards and the mean within 0 to 100,
// with the mean marked by a line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tal {

struct ScoreDistribution {
  std::string title;
  // Cards per whole percent: entry p for p = 0 .. 100, binned as the
  // caller's histogram bins its scores. A shorter list holds no cards
  // above its end; entries past 100 and counts below 1 draw nothing.
  std::vector<int> cards_per_percent;
  // The average to mark, as the report prints it; none draws no line.
  std::optional<double> mean;
};

// The picture's file text. Each bar has the class "bar" and the tooltip
// "<p>%: <n> card(s)"; the mean line has the class "mean".
std::string score_chart_svg(const ScoreDistribution& distribution);

}  // namespace tal
