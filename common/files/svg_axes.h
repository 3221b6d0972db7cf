// The plot area of a picture: where the data range lies on the page, and
// its axes with ticks, grid lines, tick labels and axis titles.
#pragma once

#include <string_view>

#include "common/files/svg.h"

namespace tal {

struct PlotFrame {
  // The plot area on the page, in pixels; y grows downward on the page.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  // The data range shown; values grow rightward and upward.
  double x_min = 0;
  double x_max = 1;
  double y_min = 0;
  double y_max = 1;

  double x(double value) const { return left + (value - x_min) / (x_max - x_min) * width; }
  double y(double value) const { return top + height - (value - y_min) / (y_max - y_min) * height; }
  double bottom() const { return top + height; }
  double right() const { return left + width; }
};

// 1, 2 or 5 times a power of ten: the smallest such step that covers the
// span in at most `most_steps` steps (1 for an empty span).
double tick_step(double span, int most_steps);

// What a quantity can be: its axis never ticks finer than `least_step`
// (cards and whole points come whole) and never runs past `lowest` or
// `highest` (a percent is 0 to 100) unless the data itself does.
struct AxisRule {
  double least_step = 0;
  double lowest = -1e300;
  double highest = 1e300;
};

struct AxisRange {
  double min = 0;
  double max = 1;
  double step = 1;
};

// An axis for values from `low` to `high`: the span widened by a twentieth
// on either side, so that no value sits on the frame, then to whole steps
// of a round size (1, 2 or 5 times a power of ten, some 5 to 10 of them),
// and cut back to what the rule allows on each side where the values keep
// to it. Equal values get a span of a tenth
// of their size, or five least steps if that is more.
AxisRange nice_axis(double low, double high, const AxisRule& rule = {});

struct AxisTitles {
  std::string_view x;
  std::string_view y;
};

// Both axes along the frame's left and bottom edges, a tick with its label
// at every multiple of the step within the range, a light grid line across
// the area at every y tick, and the axis titles below and left of them.
void draw_axes(SvgPicture& picture, const PlotFrame& frame, double x_step, double y_step, AxisTitles titles);

}  // namespace tal
