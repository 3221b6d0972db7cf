// The room that the texts and dots of a picture take, read from its XML
// alone, for the tests that a picture stays readable. The font rule is the
// one the pictures are drawn for (every text monospace): a character is
// 0.6 of the font size wide, and a text reaches 0.8 of the size above its
// baseline and 0.2 below it; x is the text's start, middle or end as its
// text-anchor says. A dot's room is the square around its circle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/xml_check.h"

namespace tal::testing {

struct Room {
  std::string what;  // the element's class and text, for messages
  double left = 0, top = 0, right = 0, bottom = 0;

  bool overlaps(const Room& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

inline double number_of(const XmlElement& e, const char* key) { return std::stod(e.attribute(key)); }

// Every text that is not turned (the turned axis title stands apart, left
// of the tick labels).
inline std::vector<Room> text_rooms(const XmlElement& svg) {
  std::vector<Room> rooms;
  for (const XmlElement* t : svg.find([](const XmlElement& e) { return e.name == "text"; })) {
    if (!t->attribute("transform").empty() || t->text.empty()) continue;
    EXPECT_EQ(t->attribute("font-family"), "monospace") << t->text;
    const double size = number_of(*t, "font-size");
    const double width = 0.6 * size * static_cast<double>(t->text.size());
    double left = number_of(*t, "x");
    if (t->attribute("text-anchor") == "middle") left -= width / 2;
    if (t->attribute("text-anchor") == "end") left -= width;
    const double baseline = number_of(*t, "y");
    rooms.push_back({t->attribute("class") + " \"" + t->text + "\"", left, baseline - 0.8 * size, left + width,
                     baseline + 0.2 * size});
  }
  return rooms;
}

inline std::vector<Room> dot_rooms(const XmlElement& svg) {
  std::vector<Room> rooms;
  for (const XmlElement* c : svg.find([](const XmlElement& e) { return e.name == "circle"; })) {
    const double x = number_of(*c, "cx"), y = number_of(*c, "cy"), r = number_of(*c, "r");
    rooms.push_back({"dot " + c->children.at(0).text, x - r, y - r, x + r, y + r});
  }
  return rooms;
}

// What keeps the picture from being read: two texts on one another, a text
// on a dot, a text beyond the canvas. Empty when there is nothing.
inline std::vector<std::string> crowding_faults(const XmlElement& svg) {
  const std::vector<Room> texts = text_rooms(svg);
  const std::vector<Room> dots = dot_rooms(svg);
  const double width = number_of(svg, "width"), height = number_of(svg, "height");
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Room& a = texts[i];
    if (a.left < 0 || a.top < 0 || a.right > width || a.bottom > height) faults.push_back(a.what + " off the canvas");
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (a.overlaps(texts[j])) faults.push_back(a.what + " on " + texts[j].what);
    }
    for (const Room& dot : dots) {
      if (a.overlaps(dot)) faults.push_back(a.what + " on " + dot.what);
    }
  }
  return faults;
}

// How much of each axis the dots span, as a share of the axis's length.
struct DotSpread {
  double x = 0;
  double y = 0;
};

inline DotSpread dot_spread(const XmlElement& svg) {
  const auto axes = svg.with_class("line", "axis");  // the x axis, then the y axis
  const double x_length = number_of(*axes.at(0), "x2") - number_of(*axes.at(0), "x1");
  const double y_length = number_of(*axes.at(1), "y2") - number_of(*axes.at(1), "y1");
  const auto dots = svg.with_class("circle", "dot");
  if (dots.empty()) return {};
  const auto [left, right] = std::minmax_element(
      dots.begin(), dots.end(), [](auto a, auto b) { return number_of(*a, "cx") < number_of(*b, "cx"); });
  const auto [high, low] = std::minmax_element(
      dots.begin(), dots.end(), [](auto a, auto b) { return number_of(*a, "cy") < number_of(*b, "cy"); });
  return {(number_of(**right, "cx") - number_of(**left, "cx")) / x_length,
          (number_of(**low, "cy") - number_of(**high, "cy")) / y_length};
}

}  // namespace tal::testing
