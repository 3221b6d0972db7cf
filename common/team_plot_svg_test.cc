/*
 * Parses the picture that team_plot_svg() returns and looks its elements up by class. One test
 * checks how teams are grouped on dots and labels, the other compares tick labels and dot
 * positions with a table of cases.
 */
#include "common/team_plot_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/xml_check.h"

namespace tal {
namespace {

using testing::parse_xml;
using testing::XmlElement;

// std::stod throws on text that does not start with a number, which fails the test.
double attribute_number(const XmlElement* e, const char* key) { return std::stod(e->attribute(key)); }

TEST(TeamPlot, OneDotPerPointWithTheTeamsOnIt) {
  // Five teams on three points: 7, 8 and 9 share (40, 61), so the third dot carries all three
  // labels and their count.
  const TeamGraph graph{"AVERAGE OF ALL SCORES FOR EACH SCHOOL",
                        "TLSAMPLE.DOC  14:05:09  03-07-1994",
                        {{40, 72, "12"}, {55, 72, "104"}, {40, 61, "7"}, {40, 61, "8"}, {40, 61, "9"}}};
  const XmlElement root = parse_xml(team_plot_svg(graph));

  const auto dots = root.with_class("circle", "dot");
  const auto labels = root.with_class("text", "label");
  ASSERT_EQ(dots.size(), 3u);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text, "12");
  EXPECT_EQ(labels[1]->text, "104");
  EXPECT_EQ(labels[2]->text, "7, 8, 9 (3)");
  EXPECT_EQ(dots[2]->children.at(0).text, "7, 8, 9 (3): 40 marked, 61 score");
  // Same score, same height; same number marked, same column; higher scores higher up.
  EXPECT_EQ(dots[0]->attribute("cy"), dots[1]->attribute("cy"));
  EXPECT_EQ(dots[0]->attribute("cx"), dots[2]->attribute("cx"));
  // On the 0 to 100 frame, 40 marked lies at x = 80 + 0.40 * 580 = 312 and 55 at 399.
  EXPECT_LT(attribute_number(dots[0], "cx"), attribute_number(dots[1], "cx"));
  // A score of 72 lies at y = 480 - 288 = 192 and 61 at 236; the smaller cy is the higher dot.
  EXPECT_LT(attribute_number(dots[0], "cy"), attribute_number(dots[2], "cy"));
  EXPECT_EQ(root.with_class("text", "title").at(0)->text, graph.title);
  EXPECT_EQ(root.with_class("text", "subtitle").at(0)->text, graph.subtitle);
}

// Both axes' labels come back in one list with nothing to tell them apart, so the caller has to
// split it.
std::vector<double> tick_values(const XmlElement& root) {
  std::vector<double> values;
  for (const XmlElement* e : root.with_class("text", "tick-label")) values.push_back(std::stod(e->text));
  return values;
}

TEST(TeamPlot, AxesSpanThePointsOnRoundSteps) {
  const struct {
    const char* what;
    std::vector<PlottedTeam> teams;
    std::vector<double> ticks;  // x axis, then y axis
  } cases[] = {
      {"no points: the whole percent range", {}, {0, 20, 40, 60, 80, 100, 0, 20, 40, 60, 80, 100}},
      {"a contest's cluster",
       {{80, 61, "115"}, {91, 81, "341"}, {86, 72, "197"}},
       {78, 80, 82, 84, 86, 88, 90, 92, 60, 65, 70, 75, 80, 85}},
      {"one point", {{40, 72, "12"}}, {37, 38, 39, 40, 41, 42, 43, 68, 69, 70, 71, 72, 73, 74, 75, 76}},
      {"a percent axis stops at 100", {{95, 97, "1"}, {100, 100, "2"}}, {94, 95, 96, 97, 98, 99, 100, 96, 97, 98, 99, 100}},
      {"points outside 0 .. 100 are still shown", {{-5, 50, "1"}, {103, 112, "2"}},
       {-20, 0, 20, 40, 60, 80, 100, 120, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
  };
  for (const auto& c : cases) {
    const XmlElement root = parse_xml(team_plot_svg({"T", "", c.teams}));
    std::vector<double> ticks = tick_values(root);
    // draw_axes writes the y ticks first.
    const auto y_count = static_cast<std::ptrdiff_t>(root.with_class("line", "grid").size()) + 1;
    // Moves the leading y labels behind the x labels, to match the order in which the cases list
    // them.
    std::rotate(ticks.begin(), ticks.begin() + y_count, ticks.end());
    EXPECT_EQ(ticks, c.ticks) << c.what;
    // No dot on the frame, unless the percent range ends there.
    const auto axes = root.with_class("line", "axis");
    for (const XmlElement* dot : root.with_class("circle", "dot")) {
      const double x = attribute_number(dot, "cx"), y = attribute_number(dot, "cy");
      // The case's description also steers the check: one that contains "100" skips the two strict
      // comparisons, so rewording it can change what is tested.
      if (std::string(c.what).find("100") == std::string::npos) {
        EXPECT_GT(x, attribute_number(axes[1], "x1")) << c.what;
        EXPECT_LT(y, attribute_number(axes[0], "y1")) << c.what;
      }
      // These limits are inclusive, since a dot at the top of the range lies exactly on the
      // frame's right or upper edge.
      EXPECT_LE(x, attribute_number(axes[0], "x2")) << c.what;
      EXPECT_GE(y, attribute_number(axes[1], "y1")) << c.what;
    }
  }
}

}  // namespace
}  // namespace tal
