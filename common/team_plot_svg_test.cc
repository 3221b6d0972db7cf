#include "common/team_plot_svg.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(TeamPlot, AxesRunFromZeroToHundredAndWidenForPointsOutside) {
  const auto tick_labels = [](const TeamGraph& graph) {
    const XmlElement root = parse_xml(team_plot_svg(graph));
    std::vector<std::string> texts;
    for (const XmlElement* e : root.with_class("text", "tick-label")) texts.push_back(e->text);
    return texts;
  };
  const std::vector<std::string> usual = tick_labels({"EMPTY", "", {}});
  EXPECT_EQ(usual.size(), 22u);  // 0 .. 100 by tens on both axes
  EXPECT_EQ(usual.front(), "0");
  EXPECT_EQ(usual.back(), "100");

  const TeamGraph outside{"OUTSIDE", "", {{-5, 50, "1"}, {103, 112, "2"}}};
  const std::vector<std::string> wide = tick_labels(outside);
  EXPECT_NE(std::find(wide.begin(), wide.end(), "-10"), wide.end());
  EXPECT_NE(std::find(wide.begin(), wide.end(), "110"), wide.end());
  EXPECT_NE(std::find(wide.begin(), wide.end(), "120"), wide.end());
  EXPECT_EQ(parse_xml(team_plot_svg(outside)).with_class("circle", "dot").size(), 2u);
}

}  // namespace
}  // namespace tal
