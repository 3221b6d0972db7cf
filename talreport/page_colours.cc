/*
 * Writes colours for the style sheet and measures how well two of them can be told apart.
 */
#include "talreport/page_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tal::talreport {

namespace {

double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue); }

}  // namespace

std::string css_colour(Rgb c) {
  // Seven characters and the closing zero; the masks below hold each channel to two digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red & 0xff, c.green & 0xff, c.blue & 0xff);
  return text;
}

double contrast_ratio(Rgb a, Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter: black and white
  // give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tal::talreport
