#include "talitems/score_chart_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/files/svg.h"
#include "common/files/svg_axes.h"
#include "common/files/svg_labels.h"

namespace tal {

namespace {

constexpr double kWidth = 720;
constexpr double kHeight = 440;
constexpr int kHighestPercent = 100;
constexpr double kMeanSize = 12;
constexpr double kEdge = 4;  // kept clear inside the canvas's edges
constexpr const char* kBarColour = "#4a7ab5";
constexpr const char* kMeanColour = "#c0392b";

int most_cards(const std::vector<int>& counts) {
  int most = 0;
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
  const auto& counts = distribution.cards_per_percent;
  // The score axis spans the occupied percents and the mean, within 0 ..
  // 100; every percent has a slot one unit wide centred on it, so the bars
  // at the ends lie inside the axes.
  double low = kHighestPercent, high = 0;
  for (std::size_t p = 0; p < counts.size() && p <= kHighestPercent; ++p) {
    if (counts[p] < 1) continue;
    low = std::min(low, static_cast<double>(p));
    high = std::max(high, static_cast<double>(p));
  }
  if (distribution.mean) {
    low = std::min(low, std::clamp(*distribution.mean, 0.0, 100.0));
    high = std::max(high, std::clamp(*distribution.mean, 0.0, 100.0));
  }
  if (low > high) std::swap(low, high);
  const AxisRange scores = nice_axis(low, high, {1, 0, kHighestPercent});
  // Cards come whole; the tallest bar stays below the top of the axis.
  const AxisRange cards = nice_axis(0, most_cards(counts), {1, 0, 1e300});
  const PlotFrame frame{70, 60, 620, 300, scores.min - 0.5, scores.max + 0.5, 0, cards.max};

  SvgPicture picture(kWidth, kHeight, distribution.title);
  picture.text(kWidth / 2, 32, distribution.title,
               {TextStyle::Anchor::kMiddle, fitting_size(distribution.title.size(), kWidth - 20, 16), true, 0},
               "title");
  draw_axes(picture, frame, scores.step, cards.step, {"score (percent)", "cards"});

  // The mean line goes under the bars, so that a bar at the mean shows whole.
  if (distribution.mean) {
    const double x = frame.x(std::clamp(*distribution.mean, 0.0, static_cast<double>(kHighestPercent)));
    const std::string label = "mean " + two_decimals(*distribution.mean);
    picture.line(x, frame.top - 6, x, frame.bottom(), kMeanColour, 2, "mean");
    // Centred over the line, but moved inside the canvas near its edges.
    const double half = text_box(0, 0, label.size(), kMeanSize, TextStyle::Anchor::kMiddle).right;
    const double label_x = std::clamp(x, half + kEdge, kWidth - half - kEdge);
    picture.text(label_x, frame.top - 10, label, {TextStyle::Anchor::kMiddle, kMeanSize, false, 0}, "mean-label");
  }

  const double slot = frame.width / (frame.x_max - frame.x_min);
  for (std::size_t p = 0; p < counts.size() && p <= kHighestPercent; ++p) {
    if (counts[p] < 1) continue;
    const double top = frame.y(counts[p]);
    picture.rect(frame.x(static_cast<double>(p)) - 0.4 * slot, top, 0.8 * slot, frame.bottom() - top, kBarColour, "bar",
                 bar_tooltip(p, counts[p]));
  }
  return picture.document();
}

}  // namespace tal
