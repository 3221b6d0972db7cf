/*
 * Groups the teams by point, fits the axis range to those points, then draws the titles, axes and
 * labelled dots into one picture. The dots and the axes share one frame, so a dot's place agrees
 * with the tick labels. A graph without teams still gets its titles and axes.
 */
#include "common/team_plot_svg.h"

#include <algorithm>
#include <cmath>

#include "common/svg.h"
#include "common/svg_axes.h"

namespace tal {

namespace {

constexpr double kWidth = 720;
constexpr double kHeight = 560;
constexpr const char* kDotColour = "#4a7ab5";

// The teams on one point, in the order they stand in the table.
struct SharedPoint {
  int marked;
  int score;
  std::vector<std::string> labels;
};

std::vector<SharedPoint> shared_points(const std::vector<PlottedTeam>& teams) {
  std::vector<SharedPoint> points;
  for (const PlottedTeam& team : teams) {
    // Points keep the order in which their first team appears; a later team on the same point only
    // adds its label there.
    auto same = std::find_if(points.begin(), points.end(),
                             [&](const SharedPoint& p) { return p.marked == team.marked && p.score == team.score; });
    if (same == points.end()) {
      points.push_back({team.marked, team.score, {team.label}});
    } else {
      same->labels.push_back(team.label);
    }
  }
  return points;
}

std::string label_text(const SharedPoint& point) {
  std::string text;
  for (const std::string& label : point.labels) text += (text.empty() ? "" : ", ") + label;
  if (point.labels.size() > 1) text += " (" + std::to_string(point.labels.size()) + ")";
  return text;
}

// 0 to 100, widened to whole tens to take in every point.
void widen_to(double& low, double& high, double value) {
  // The limits only move outward: 103 raises a high of 100 to 110, -5 lowers a low of 0 to -10,
  // and 72 changes neither.
  low = std::min(low, std::floor(value / 10) * 10);
  high = std::max(high, std::ceil(value / 10) * 10);
}

PlotFrame frame_for(const std::vector<SharedPoint>& points) {
  // Starting from 0 to 100 keeps both spans at 100 or more, so the divisions in PlotFrame::x() and
  // y() never meet a zero span, even without points.
  PlotFrame frame{80, 80, 580, 400, 0, 100, 0, 100};
  for (const SharedPoint& p : points) {
    widen_to(frame.x_min, frame.x_max, p.marked);
    widen_to(frame.y_min, frame.y_max, p.score);
  }
  return frame;
}

}  // namespace

std::string team_plot_svg(const TeamGraph& graph) {
  const std::vector<SharedPoint> points = shared_points(graph.teams);
  const PlotFrame frame = frame_for(points);

  const std::string heading = graph.subtitle.empty() ? graph.title : graph.title + " - " + graph.subtitle;
  SvgPicture picture(kWidth, kHeight, heading);
  picture.text(kWidth / 2, 30, graph.title, {TextStyle::Anchor::kMiddle, 16, true, 0}, "title");
  picture.text(kWidth / 2, 52, graph.subtitle, {TextStyle::Anchor::kMiddle, 13, false, 0}, "subtitle");
  // Ticks by tens over the usual range and a little beyond it.
  draw_axes(picture, frame, tick_step(frame.x_max - frame.x_min, 15), tick_step(frame.y_max - frame.y_min, 15),
            {"number marked", "score"});

  for (const SharedPoint& p : points) {
    const double x = frame.x(p.marked);
    const double y = frame.y(p.score);
    const std::string label = label_text(p);
    const std::string tooltip =
        label + ": " + std::to_string(p.marked) + " marked, " + std::to_string(p.score) + " score";
    picture.circle(x, y, p.labels.size() > 1 ? 5.5 : 4, kDotColour, "dot", tooltip);
    // Page y grows downward, so y - 6 lifts the label above the dot's centre.
    picture.text(x + 7, y - 6, label, {TextStyle::Anchor::kStart, 10, false, 0}, "label");
  }
  return picture.document();
}

}  // namespace tal
