#include "talgraph/team_plot_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/picture_room.h"
#include "tests/xml_check.h"

namespace tal {
namespace {

using testing::parse_xml;
using testing::XmlElement;

double attribute_number(const XmlElement* e, const char* key) { return std::stod(e->attribute(key)); }

TEST(TeamPlot, OneDotPerPointWithTheTeamsOnIt) {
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
  EXPECT_LT(attribute_number(dots[0], "cx"), attribute_number(dots[1], "cx"));
  EXPECT_LT(attribute_number(dots[0], "cy"), attribute_number(dots[2], "cy"));
  EXPECT_EQ(root.with_class("text", "title").at(0)->text, graph.title);
  EXPECT_EQ(root.with_class("text", "subtitle").at(0)->text, graph.subtitle);
}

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
      {"a percent axis stops at 100",
       {{95, 97, "1"}, {100, 100, "2"}},
       {94, 95, 96, 97, 98, 99, 100, 96, 97, 98, 99, 100}},
      {"points outside 0 .. 100 are still shown",
       {{-5, 50, "1"}, {103, 112, "2"}},
       {-20, 0, 20, 40, 60, 80, 100, 120, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
  };
  for (const auto& c : cases) {
    const XmlElement root = parse_xml(team_plot_svg({"T", "", c.teams}));
    std::vector<double> ticks = tick_values(root);
    // draw_axes writes the y ticks first.
    const auto y_count = static_cast<std::ptrdiff_t>(root.with_class("line", "grid").size()) + 1;
    std::rotate(ticks.begin(), ticks.begin() + y_count, ticks.end());
    EXPECT_EQ(ticks, c.ticks) << c.what;
    // No dot on the frame, unless the percent range ends there.
    const auto axes = root.with_class("line", "axis");
    for (const XmlElement* dot : root.with_class("circle", "dot")) {
      const double x = attribute_number(dot, "cx"), y = attribute_number(dot, "cy");
      if (std::string(c.what).find("100") == std::string::npos) {
        EXPECT_GT(x, attribute_number(axes[1], "x1")) << c.what;
        EXPECT_LT(y, attribute_number(axes[0], "y1")) << c.what;
      }
      EXPECT_LE(x, attribute_number(axes[0], "x2")) << c.what;
      EXPECT_GE(y, attribute_number(axes[1], "y1")) << c.what;
    }
  }
}

// A contest of `schools` schools with three-digit codes, their points
// spread around (82, 68) as a real contest's are: a fixed generator, so the
// table is the same at every run.
std::vector<PlottedTeam> generated_contest(int schools, int spread) {
  std::vector<PlottedTeam> teams;
  unsigned state = 12345;
  const auto next = [&state](int span) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(span));
  };
  for (int i = 0; i < schools; ++i) {
    teams.push_back({82 + next(spread) - spread / 2, 68 + next(2 * spread) - spread, std::to_string(101 + 13 * i)});
  }
  return teams;
}

TEST(TeamPlot, LabelsCoverNoTextNoDotAndStayOnTheCanvas) {
  const struct {
    const char* what;
    std::vector<PlottedTeam> teams;
    bool spread;  // the points span enough whole steps to fill half of each axis
  } cases[] = {
      {"60 schools", generated_contest(60, 16), true},
      {"60 schools on a few points", generated_contest(60, 4), true},
      {"long names", {{50, 50, "A VERY LONG SCHOOL NAME"}, {51, 50, "ANOTHER LONG ONE"}, {50, 51, "THIRD"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string picture = team_plot_svg({"AVERAGE OF ALL SCORES FOR EACH SCHOOL", "GEN.DOC", c.teams});
    const XmlElement root = parse_xml(picture);
    EXPECT_EQ(testing::crowding_faults(root), std::vector<std::string>{});
    const testing::DotSpread spread = testing::dot_spread(root);
    if (c.spread) {
      EXPECT_GE(spread.x, 0.5);
      EXPECT_GE(spread.y, 0.5);
    }
    // Every point is labelled, or numbered and listed.
    const auto legend = root.with_class("text", "legend");
    EXPECT_EQ(root.with_class("text", "label").size() + legend.size(), root.with_class("circle", "dot").size());
    EXPECT_EQ(root.with_class("text", "point-number").size(), legend.size());
    EXPECT_EQ(team_plot_svg({"AVERAGE OF ALL SCORES FOR EACH SCHOOL", "GEN.DOC", c.teams}), picture);
  }
}

TEST(TeamPlot, CrowdedPointsAreNumberedAndListedBesideThePlot) {
  // Points a few units apart on a scale of the whole percent range: their
  // dots a few pixels apart.
  std::vector<PlottedTeam> teams = {{0, 0, "LOW"}, {100, 100, "HIGH"}};
  for (int x = 40; x <= 50; x += 2) {
    for (int y = 60; y <= 72; y += 3) teams.push_back({x, y, std::to_string(10 * x + y)});
  }
  const XmlElement root = parse_xml(team_plot_svg({"T", "S", teams}));
  const auto legend = root.with_class("text", "legend");
  ASSERT_FALSE(legend.empty());
  EXPECT_EQ(root.with_class("text", "legend-heading").at(0)->text, "Crowded points");
  const auto numbers = root.with_class("text", "point-number");
  ASSERT_EQ(numbers.size(), legend.size());
  for (std::size_t i = 0; i < legend.size(); ++i) {
    EXPECT_EQ(numbers[i]->text, std::to_string(i + 1));
    // "<number>  <teams>: <x> marked, <y> score", as the dot's tooltip.
    const std::string& row = legend[i]->text;
    const std::size_t teams_at = row.find("  ") + 2;
    EXPECT_EQ(std::stoul(row), i + 1) << row;
    const std::string tooltip = row.substr(teams_at);
    const auto dots = root.find([&](const XmlElement& e) {
      return e.name == "circle" && !e.children.empty() && e.children[0].text == tooltip;
    });
    EXPECT_EQ(dots.size(), 1u) << row;
  }
  // The legend stands right of the plot, and the canvas grows to hold it.
  const double plot_right = attribute_number(root.with_class("line", "axis")[0], "x2");
  EXPECT_GT(attribute_number(legend[0], "x"), plot_right);
  EXPECT_EQ(testing::crowding_faults(root), std::vector<std::string>{});
}

}  // namespace
}  // namespace tal
