/*
 * Draws a bar chart of how many cards reached each percent score, with an optional line at the
 * mean. The tallest count sets the tick step and the top of the count axis, and the frame built
 * from them maps every percent and count to picture coordinates. Axes, bars and mean line share
 * that frame, so they stay aligned when its size or range changes.
 */
#include "common/score_chart_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/svg.h"
#include "common/svg_axes.h"

namespace tal {

namespace {

constexpr double kWidth = 720;
constexpr double kHeight = 440;
constexpr int kHighestPercent = 100;
constexpr const char* kBarColour = "#4a7ab5";
constexpr const char* kMeanColour = "#c0392b";

int most_cards(const std::vector<int>& counts) {
  int most = 0;
  // Stops at 100 like the bar loop, so an entry that is not drawn cannot stretch the axis.
  for (std::size_t p = 0; p < counts.size() && p <= kHighestPercent; ++p) most = std::max(most, counts[p]);
  return most;
}

std::string bar_tooltip(std::size_t percent, int cards) {
  return std::to_string(percent) + "%: " + std::to_string(cards) + (cards == 1 ? " card" : " cards");
}

std::string two_decimals(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

}  // namespace

std::string score_chart_svg(const ScoreDistribution& distribution) {
  const int most = most_cards(distribution.cards_per_percent);
  // Cards come whole, so the count axis never ticks below 1, and its
  // range ends at a whole tick.
  const double y_step = std::max(1.0, tick_step(most, 8));
  // Rounds up to a whole number of steps: 13 cards at a step of 2 give 14. With no cards the axis
  // still gets one step, which avoids an empty range.
  const double y_max = std::max(1.0, std::ceil(most / y_step)) * y_step;
  // Every percent has a slot one unit wide centred on it, so the bars of 0
  // and 100 lie inside the axes.
  const PlotFrame frame{70, 60, 620, 300, -0.5, kHighestPercent + 0.5, 0, y_max};

  SvgPicture picture(kWidth, kHeight, distribution.title);
  picture.text(kWidth / 2, 32, distribution.title, {TextStyle::Anchor::kMiddle, 16, true, 0}, "title");
  draw_axes(picture, frame, 10, y_step, {"score (percent)", "cards"});

  // The range from -0.5 to 100.5 spans 101 units, one for each percent. A bar reaches 0.4 of a
  // slot to either side of its centre, leaving a fifth of a slot between neighbours.
  const double slot = frame.width / (frame.x_max - frame.x_min);
  const auto& counts = distribution.cards_per_percent;
  for (std::size_t p = 0; p < counts.size() && p <= kHighestPercent; ++p) {
    if (counts[p] < 1) continue;
    const double top = frame.y(counts[p]);
    picture.rect(frame.x(static_cast<double>(p)) - 0.4 * slot, top, 0.8 * slot, frame.bottom() - top, kBarColour, "bar",
                 bar_tooltip(p, counts[p]));
  }

  if (distribution.mean) {
    // Only the position is clamped; a mean outside 0 to 100 is drawn at the edge while its label
    // gives the actual value.
    const double x = frame.x(std::clamp(*distribution.mean, 0.0, static_cast<double>(kHighestPercent)));
    const std::string label = "mean " + two_decimals(*distribution.mean);
    picture.line(x, frame.top - 6, x, frame.bottom(), kMeanColour, 2, "mean");
    picture.text(x, frame.top - 10, label, {TextStyle::Anchor::kMiddle, 12, false, 0}, "mean-label");
  }
  return picture.document();
}

}  // namespace tal
