/*
 * Checks the SVG writer and the axis code on top of it. The text and number helpers and the step
 * and range functions run through tables of cases. Whole pictures are written out with document()
 * and parsed again as XML, so those checks look at the elements a reader of the file would get.
 */
#include "common/files/svg.h"

#include <gtest/gtest.h>

#include "common/files/svg_axes.h"
#include "tests/xml_check.h"

namespace tal {
namespace {

using testing::parse_xml;
using testing::XmlElement;

// Covers both quote characters, a byte above ASCII, which becomes a numeric reference, and control
// characters, which become question marks, while a tab stays.
TEST(Svg, TextIsEscapedForXml) {
  const struct {
    std::string text;
    std::string safe;
  } cases[] = {
      {"TLSAMPLE.DOC", "TLSAMPLE.DOC"},
      {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
      {"\"quoted\" 'too'", "&quot;quoted&quot; &#39;too&#39;"},
      {"caf\xe9", "caf&#233;"},
      {"\x01\f\tx", "??\tx"},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_text(c.text), c.safe) << c.text;
}

// The edge cases are a tiny negative value, which must lose its minus sign as well as its
// decimals, and infinity, which is written as 0.
TEST(Svg, NumbersHaveAtMostTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{70, "70"}, {0.5, "0.5"}, {12.345678, "12.35"}, {-0.001, "0"}, {-3.1, "-3.1"}, {1.0 / 0.0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(svg_number(c.value), c.text) << c.value;
}

TEST(Svg, HostileTextsStayTextAndNothingRuns) {
  const std::string hostile = "<script>alert('x')</script> & onload=\"y\"";
  SvgPicture picture(200, 100, hostile);
  picture.text(10, 20, hostile, {TextStyle::Anchor::kMiddle, 12, true, -90}, "label");
  picture.rect(0, 0, 5, 5, "red", "bar", hostile);
  picture.circle(3, 3, 2, "blue", hostile);
  picture.line(0, 0, 1, 1, "black", 1);
  const XmlElement root = parse_xml(picture.document());

  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attribute("version"), "1.1");
  EXPECT_EQ(root.attribute("xmlns"), "http://www.w3.org/2000/svg");
  // An assertion that stops the test here, because front() on an empty list is undefined.
  ASSERT_FALSE(root.children.empty());
  EXPECT_EQ(root.children.front().name, "title");
  EXPECT_EQ(root.children.front().text, hostile);
  EXPECT_EQ(root.with_class("text", "label").at(0)->text, hostile);
  EXPECT_EQ(root.with_class("rect", "bar").at(0)->children.at(0).text, hostile);
  EXPECT_EQ(root.with_class("circle", hostile).size(), 1u);
  const auto running = root.find([](const XmlElement& e) {
    if (e.name == "script") return true;
    for (const auto& [key, value] : e.attributes) {
      // A match at position 0 means the attribute's name starts with "on", as event handlers such
      // as onload do.
      if (key.rfind("on", 0) == 0) return true;
    }
    return false;
  });
  EXPECT_TRUE(running.empty());
}

// A span of 3 in at most 8 steps needs 0.375 a step, so 0.1 and 0.2 are too small and 0.5 is
// taken. Empty and negative spans give 1.
TEST(SvgAxes, TickStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double span;
    int most;
    double step;
  } cases[] = {{100, 10, 10}, {12, 8, 2}, {3, 8, 0.5}, {1000, 8, 200}, {7, 8, 1}, {0, 8, 1}, {-5, 8, 1}, {40, 8, 5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(tick_step(c.span, c.most), c.step) << c.span;
}

TEST(SvgAxes, NiceAxisSpansTheValuesWithAMarginOnRoundSteps) {
  const AxisRule percent{1, 0, 100};
  const struct {
    const char* why;
    double low, high;
    AxisRule rule;
    AxisRange axis;
  } cases[] = {
      {"tenths", 0.12, 0.87, {}, {0, 1, 0.1}},
      {"a contest's scores", 61, 81, percent, {60, 85, 5}},
      {"a twentieth of margin keeps 80 off the frame", 80, 91, percent, {78, 92, 2}},
      {"cut back to 100", 95, 100, percent, {94, 100, 1}},
      {"cut back to 0", 0, 3, percent, {0, 4, 1}},
      {"values past 100 keep their margin", 90, 112, percent, {85, 115, 5}},
      {"no step below the least", 3, 4, percent, {2, 5, 1}},
      {"one value: a tenth of its size", 200, 200, {}, {185, 215, 5}},
      {"one value: five least steps", 7, 7, percent, {4, 10, 1}},
      {"zero alone", 0, 0, {}, {-0.6, 0.6, 0.2}},
      {"reversed", 81, 61, percent, {60, 85, 5}},
  };
  for (const auto& c : cases) {
    // For 61 to 81 the margin is 1 and the step 5, so 60 and 82 widen to 60 and 85. Zero alone has
    // no size to take a tenth of and falls back to a span of 1.
    const AxisRange axis = nice_axis(c.low, c.high, c.rule);
    EXPECT_NEAR(axis.min, c.axis.min, 1e-9) << c.why;
    EXPECT_NEAR(axis.max, c.axis.max, 1e-9) << c.why;
    EXPECT_NEAR(axis.step, c.axis.step, 1e-9) << c.why;
  }
}

TEST(SvgAxes, TicksAtEveryMultipleOfTheStepIncludingBothEnds) {
  SvgPicture picture(300, 200, "axes");
  const PlotFrame frame{50, 20, 200, 150, 0, 100, 0, 1.2};
  draw_axes(picture, frame, 10, 0.2, {"x", "y"});
  const XmlElement root = parse_xml(picture.document());
  const auto labels = root.with_class("text", "tick-label");
  // 0, 10 .. 100 on x and 0, 0.2 .. 1.2 on y: the rounding of 6 x 0.2 keeps 1.2.
  EXPECT_EQ(labels.size(), 11u + 7u);
  EXPECT_EQ(root.with_class("text", "axis-title").size(), 2u);
  // The highest y value lands on the frame's top edge at 20, and the middle x value at 50 + 200 /
  // 2.
  EXPECT_DOUBLE_EQ(frame.y(1.2), 20);
  EXPECT_DOUBLE_EQ(frame.x(50), 150);
}

}  // namespace
}  // namespace tal
