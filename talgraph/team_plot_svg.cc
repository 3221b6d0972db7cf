#include "talgraph/team_plot_svg.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/files/svg.h"
#include "common/files/svg_axes.h"
#include "common/files/svg_labels.h"

namespace tal {

namespace {

constexpr double kPlotCanvasWidth = 720;
constexpr double kHeight = 560;
constexpr double kLabelSize = 10;
constexpr double kLegendSize = 10;
constexpr double kLegendLine = 13;
constexpr double kLegendGap = 30;  // between the plot and the legend, and between its columns
constexpr int kNumberReach = 4;    // rings of places a point's number may stand out in
constexpr const char* kDotColour = "#4a7ab5";
constexpr const char* kLeaderColour = "#888888";
constexpr const char* kLegendHeading = "Crowded points";

// The teams on one point, in the order they stand in the table.
struct SharedPoint {
  int marked;
  int score;
  std::vector<std::string> labels;
};

std::vector<SharedPoint> shared_points(const std::vector<PlottedTeam>& teams) {
  std::vector<SharedPoint> points;
  for (const PlottedTeam& team : teams) {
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

std::string point_text(const SharedPoint& point) {
  return label_text(point) + ": " + std::to_string(point.marked) + " marked, " + std::to_string(point.score) + " score";
}

double dot_radius(const SharedPoint& point) { return point.labels.size() > 1 ? 5.5 : 4; }

// Both quantities are percents of whole numbers: the axes span the points
// within 0 .. 100, or 0 .. 100 itself when there are none.
PlotFrame frame_for(const std::vector<SharedPoint>& points, AxisRange& x_axis, AxisRange& y_axis) {
  const AxisRule percent{1, 0, 100};
  double x_low = 0, x_high = 100, y_low = 0, y_high = 100;
  if (!points.empty()) {
    x_low = x_high = points.front().marked;
    y_low = y_high = points.front().score;
  }
  for (const SharedPoint& p : points) {
    x_low = std::min<double>(x_low, p.marked);
    x_high = std::max<double>(x_high, p.marked);
    y_low = std::min<double>(y_low, p.score);
    y_high = std::max<double>(y_high, p.score);
  }
  x_axis = nice_axis(x_low, x_high, percent);
  y_axis = nice_axis(y_low, y_high, percent);
  return PlotFrame{80, 80, 580, 400, x_axis.min, x_axis.max, y_axis.min, y_axis.max};
}

// What stands beside each point: its labels, or, where they find no room,
// its number in the legend; a number that finds no room either is only
// listed.
struct PointTexts {
  std::vector<std::optional<TextSpot>> labels;
  std::vector<std::size_t> crowded;  // the points of the legend, in table order
  std::vector<std::optional<TextSpot>> numbers;
};

PointTexts place_texts(const std::vector<SharedPoint>& points, const PlotFrame& frame) {
  LabelPlacer placer({frame.left, frame.top, frame.right(), frame.bottom()}, kLabelSize);
  for (const SharedPoint& p : points) {
    const double r = dot_radius(p);
    placer.block({frame.x(p.marked) - r, frame.y(p.score) - r, frame.x(p.marked) + r, frame.y(p.score) + r});
  }
  PointTexts texts;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SharedPoint& p = points[i];
    texts.labels.push_back(placer.place(frame.x(p.marked), frame.y(p.score), dot_radius(p), label_text(p).size()));
    if (!texts.labels.back()) texts.crowded.push_back(i);
  }
  for (std::size_t n = 1; n <= texts.crowded.size(); ++n) {
    const SharedPoint& p = points[texts.crowded[n - 1]];
    texts.numbers.push_back(
        placer.place(frame.x(p.marked), frame.y(p.score), dot_radius(p), std::to_string(n).size(), kNumberReach));
  }
  return texts;
}

// The legend rows: each crowded point's number (a hyphen when it found no
// room beside its dot either), its teams and its values.
std::vector<std::string> legend_rows(const std::vector<SharedPoint>& points, const PointTexts& texts) {
  const std::size_t digits = std::to_string(texts.crowded.size()).size();
  std::vector<std::string> rows;
  for (std::size_t n = 1; n <= texts.crowded.size(); ++n) {
    std::string number = texts.numbers[n - 1] ? std::to_string(n) : "-";
    number.insert(0, digits - number.size(), ' ');
    rows.push_back(number + "  " + point_text(points[texts.crowded[n - 1]]));
  }
  return rows;
}

// The legend in columns right of the plot, as many rows to a column as the
// plot is high.
struct LegendLayout {
  double left = 0;
  double first_row = 0;  // the baseline of each column's first row
  std::size_t per_column = 1;
  double column_width = 0;
  double right = 0;  // of the last column; the plot's right edge without a legend

  LegendLayout(const PlotFrame& frame, const std::vector<std::string>& rows)
      : left(frame.right() + kLegendGap), first_row(frame.top + 12 + kLegendLine), right(frame.right()) {
    if (rows.empty()) return;
    per_column = static_cast<std::size_t>((frame.bottom() - first_row) / kLegendLine) + 1;
    std::size_t longest = std::char_traits<char>::length(kLegendHeading);
    for (const std::string& row : rows) longest = std::max(longest, row.size());
    column_width = static_cast<double>(longest) * kCharacterWidth * kLegendSize;
    const auto columns = static_cast<double>((rows.size() + per_column - 1) / per_column);
    right = left + columns * column_width + (columns - 1) * kLegendGap;
  }
};

void draw_legend(SvgPicture& picture, const LegendLayout& layout, const std::vector<std::string>& rows) {
  if (rows.empty()) return;
  picture.text(layout.left, layout.first_row - kLegendLine - 2, kLegendHeading,
               {TextStyle::Anchor::kStart, kLegendSize, true, 0}, "legend-heading");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double x = layout.left + static_cast<double>(i / layout.per_column) * (layout.column_width + kLegendGap);
    const double y = layout.first_row + static_cast<double>(i % layout.per_column) * kLegendLine;
    picture.text(x, y, rows[i], {TextStyle::Anchor::kStart, kLegendSize, false, 0}, "legend");
  }
}

}  // namespace

std::string team_plot_svg(const TeamGraph& graph) {
  const std::vector<SharedPoint> points = shared_points(graph.teams);
  AxisRange x_axis, y_axis;
  const PlotFrame frame = frame_for(points, x_axis, y_axis);
  const PointTexts texts = place_texts(points, frame);
  const std::vector<std::string> legend = legend_rows(points, texts);
  const LegendLayout layout(frame, legend);
  const double width = std::max(kPlotCanvasWidth, layout.right + 20);

  const std::string heading = graph.subtitle.empty() ? graph.title : graph.title + " - " + graph.subtitle;
  SvgPicture picture(width, kHeight, heading);
  picture.text(width / 2, 30, graph.title,
               {TextStyle::Anchor::kMiddle, fitting_size(graph.title.size(), width - 20, 16), true, 0}, "title");
  picture.text(width / 2, 52, graph.subtitle,
               {TextStyle::Anchor::kMiddle, fitting_size(graph.subtitle.size(), width - 20, 13), false, 0}, "subtitle");
  draw_axes(picture, frame, x_axis.step, y_axis.step, {"number marked", "score"});

  for (const SharedPoint& p : points) {
    picture.circle(frame.x(p.marked), frame.y(p.score), dot_radius(p), kDotColour, "dot", point_text(p));
  }
  const TextStyle label_style{TextStyle::Anchor::kStart, kLabelSize, false, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (texts.labels[i])
      picture.text(texts.labels[i]->x, texts.labels[i]->baseline, label_text(points[i]), label_style, "label");
  }
  for (std::size_t n = 1; n <= texts.numbers.size(); ++n) {
    const auto& spot = texts.numbers[n - 1];
    if (!spot) continue;
    const std::string number = std::to_string(n);
    if (spot->far) {
      // A thin line from the dot to the nearest point of its number's box.
      const SharedPoint& p = points[texts.crowded[n - 1]];
      const Box box = text_box(spot->x, spot->baseline, number.size(), kLabelSize, TextStyle::Anchor::kStart);
      const double x = frame.x(p.marked), y = frame.y(p.score);
      picture.line(x, y, std::clamp(x, box.left, box.right), std::clamp(y, box.top, box.bottom), kLeaderColour, 0.5,
                   "leader");
    }
    picture.text(spot->x, spot->baseline, number, label_style, "point-number");
  }
  draw_legend(picture, layout, legend);
  return picture.document();
}

}  // namespace tal
