// The plot area of a picture: where the data range lies on the page, and
// its axes with ticks, grid lines, tick labels and axis titles.
#pragma once

#include <string_view>

#include "common/svg.h"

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

struct AxisTitles {
  std::string_view x;
  std::string_view y;
};

// Both axes along the frame's left and bottom edges, a tick with its label
// at every multiple of the step within the range, a light grid line across
// the area at every y tick, and the axis titles below and left of them.
void draw_axes(SvgPicture& picture, const PlotFrame& frame, double x_step, double y_step, AxisTitles titles);

}  // namespace tal
