/*
 * Works out round limits and steps for chart axes and draws them onto an SVG picture. The limits
 * from nice_axis, whose step comes from tick_step, suit a PlotFrame, which maps values to pixels.
 * draw_axes then walks the multiples of each step through for_each_tick. The frame's ranges must
 * not be empty, because its mapping divides by their extent.
 */
#include "common/files/svg_axes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tal {

namespace {

constexpr const char* kAxisColour = "black";
constexpr const char* kGridColour = "#dddddd";

// The multiples of the step within [low, high], from the lowest up. The
// count is taken first, so that accumulated rounding never adds or drops a
// tick at the range's end.
template <typename Each>
void for_each_tick(double low, double high, double step, Each each) {
  if (step <= 0) return;
  // The slack of 1e-9 is counted in steps. With high 1.2 and step 0.2 the quotient comes out just
  // under 6, and a bare floor would lose the tick at 1.2.
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  for (double k = first; k <= last; ++k) each(k * step);
}

}  // namespace

double tick_step(double span, int most_steps) {
  if (!(span > 0) || most_steps < 1) return 1;
  const double rough = span / most_steps;
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (;;) {
    for (double factor : {1.0, 2.0, 5.0}) {
      if (factor * power >= rough - 1e-9 * rough) return factor * power;
    }
    // Reached when 5 times the power is still too small: a span of 7 in 8 steps needs 0.875, more
    // than 0.5, so the power goes from 0.1 to 1.
    power *= 10;
  }
}

AxisRange nice_axis(double low, double high, const AxisRule& rule) {
  if (low > high) std::swap(low, high);
  // The rule's limits are checked against the values as given, since equal ones are moved apart
  // below.
  const double data_low = low;
  const double data_high = high;
  double span = high - low;
  if (!(span > 0)) {
    span = std::max(std::abs(low) / 10, 5 * rule.least_step);
    if (!(span > 0)) span = 1;
    low -= span / 2;
    high += span / 2;
  }
  const double margin = span / 20;
  const double step = std::max(rule.least_step, tick_step(span + 2 * margin, 10));
  AxisRange range{std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step, step};
  // Values beyond what the quantity can be keep the margin past them.
  if (data_low >= rule.lowest) range.min = std::max(range.min, rule.lowest);
  // With whole steps and a highest of 100, values 95 to 100 reach 101 and are cut to 100.
  if (data_high <= rule.highest) range.max = std::min(range.max, rule.highest);
  return range;
}

void draw_axes(SvgPicture& picture, const PlotFrame& frame, double x_step, double y_step, AxisTitles titles) {
  const TextStyle x_label{TextStyle::Anchor::kMiddle, 11, false, 0};
  const TextStyle y_label{TextStyle::Anchor::kEnd, 11, false, 0};
  for_each_tick(frame.y_min, frame.y_max, y_step, [&](double value) {
    const double y = frame.y(value);
    // The bottom tick gets no grid line, as the x axis runs there.
    if (value != frame.y_min) picture.line(frame.left, y, frame.right(), y, kGridColour, 1, "grid");
    picture.line(frame.left - 5, y, frame.left, y, kAxisColour, 1, "tick");
    picture.text(frame.left - 8, y + 4, svg_number(value), y_label, "tick-label");
  });
  for_each_tick(frame.x_min, frame.x_max, x_step, [&](double value) {
    const double x = frame.x(value);
    picture.line(x, frame.bottom(), x, frame.bottom() + 5, kAxisColour, 1, "tick");
    picture.text(x, frame.bottom() + 18, svg_number(value), x_label, "tick-label");
  });
  picture.line(frame.left, frame.bottom(), frame.right(), frame.bottom(), kAxisColour, 1, "axis");
  picture.line(frame.left, frame.top, frame.left, frame.bottom(), kAxisColour, 1, "axis");
  picture.text(frame.left + frame.width / 2, frame.bottom() + 40, titles.x, {TextStyle::Anchor::kMiddle, 13, false, 0},
               "axis-title");
  const double y_title_x = frame.left - 45;
  const double y_title_y = frame.top + frame.height / 2;
  picture.text(y_title_x, y_title_y, titles.y, {TextStyle::Anchor::kMiddle, 13, false, -90}, "axis-title");
}

}  // namespace tal
