/*
 * Renders small hand-made score distributions to SVG, parses the text back into an element tree
 * and checks the elements found by class. Positions are mostly compared with one another, bar to
 * bar or bar to axis, so the expectations name no canvas size or margin. The cases run from an
 * ordinary spread through empty and out-of-range input to scores massed on one percent.
 */
#include "talitems/score_chart_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/picture_room.h"
#include "tests/xml_check.h"

namespace tal {
namespace {

using testing::parse_xml;
using testing::XmlElement;

// std::stod throws on text that does not begin with a number, so such an attribute fails the test
// instead of reading as 0.
double attribute_number(const XmlElement* e, const char* key) { return std::stod(e->attribute(key)); }

TEST(ScoreChart, OneBarPerOccupiedPercentHoldingItsCount) {
  ScoreDistribution distribution{"TLSAMPLE.DOC  14:05:09  03-07-1994", std::vector<int>(101, 0), 64.25};
  distribution.cards_per_percent[0] = 2;
  distribution.cards_per_percent[50] = 3;
  distribution.cards_per_percent[64] = 6;
  distribution.cards_per_percent[100] = 1;
  const XmlElement root = parse_xml(score_chart_svg(distribution));

  const auto bars = root.with_class("rect", "bar");
  // A wrong count must stop the test here, because the code below indexes four tooltips and single
  // bars directly.
  ASSERT_EQ(bars.size(), 4u);
  const char* tooltips[] = {"0%: 2 cards", "50%: 3 cards", "64%: 6 cards", "100%: 1 card"};
  for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i]->children.at(0).text, tooltips[i]);
  // Heights in proportion to the counts, left to right in percent order.
  EXPECT_NEAR(attribute_number(bars[2], "height"), 2 * attribute_number(bars[1], "height"), 0.02);
  EXPECT_NEAR(attribute_number(bars[1], "height"), 3 * attribute_number(bars[3], "height"), 0.02);
  for (std::size_t i = 1; i < bars.size(); ++i)
    EXPECT_LT(attribute_number(bars[i - 1], "x"), attribute_number(bars[i], "x"));

  const auto mean = root.with_class("line", "mean");
  ASSERT_EQ(mean.size(), 1u);
  // The mean stands a quarter of a percent right of the middle of bar 64.
  const auto middle = [](const XmlElement* bar) {
    return attribute_number(bar, "x") + attribute_number(bar, "width") / 2;
  };
  // Bars 1 and 2 stand at 50 and 64 percent, so their middles are 14 percents apart.
  const double one_percent = (middle(bars[2]) - middle(bars[1])) / 14;
  EXPECT_NEAR(attribute_number(mean[0], "x1"), middle(bars[2]) + 0.25 * one_percent, 0.02);
  EXPECT_EQ(root.with_class("text", "mean-label").at(0)->text, "mean 64.25");
  EXPECT_EQ(root.with_class("text", "title").at(0)->text, distribution.title);
}

// With no bar and no mean the chart's low stays 100 and its high 0; it swaps them, so the axes
// still span a valid range.
TEST(ScoreChart, NothingToDrawStillGivesAxesAndATitle) {
  const struct {
    const char* why;
    ScoreDistribution distribution;
  } cases[] = {
      {"no cards, no mean", {"EMPTY", {}, std::nullopt}},
      {"counts below 1", {"ODD", {0, -3, 0}, std::nullopt}},
  };
  for (const auto& c : cases) {
    const XmlElement root = parse_xml(score_chart_svg(c.distribution));
    EXPECT_TRUE(root.with_class("rect", "bar").empty()) << c.why;
    EXPECT_TRUE(root.with_class("line", "mean").empty()) << c.why;
    EXPECT_EQ(root.with_class("line", "axis").size(), 2u) << c.why;
  }
  // Entry 104 has the larger count but lies past 100, so the one bar expected is that of entry
  // 100.
  std::vector<int> beyond(105, 0);
  beyond[100] = 1;
  beyond[104] = 9;
  EXPECT_EQ(parse_xml(score_chart_svg({"BEYOND", beyond, 100.0})).with_class("rect", "bar").size(), 1u);
}

TEST(ScoreChart, MeanAtEitherEndKeepsItsLabelOnTheCanvasAndItsBarsShow) {
  const struct {
    const char* why;
    std::size_t percent;  // every card's score
    int cards;
    double mean;
  } cases[] = {
      {"all cards 100", 100, 3, 100.0}, {"one card 100", 100, 1, 100.0}, {"all cards 0", 0, 4, 0.0},
      {"one card 0", 0, 1, 0.0},        {"all 50", 50, 200, 50.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<int> counts(101, 0);
    counts[c.percent] = c.cards;
    const XmlElement root = parse_xml(score_chart_svg({"Scores of ALL.DOC", counts, c.mean}));
    // Comparing with an empty list prints the faults themselves when the check fails.
    EXPECT_EQ(testing::crowding_faults(root), std::vector<std::string>{});
    const auto bars = root.with_class("rect", "bar");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_GT(attribute_number(bars[0], "height"), 0);
    EXPECT_GT(attribute_number(bars[0], "width"), 0);
    // The bar stands inside the axes, below the top of the count axis.
    const auto axes = root.with_class("line", "axis");
    // SVG y grows downward, so a y greater than the axis's upper end means the bar stops short of
    // it.
    EXPECT_GT(attribute_number(bars[0], "y"), attribute_number(axes[1], "y1"));
    EXPECT_GE(attribute_number(bars[0], "x"), attribute_number(axes[0], "x1"));
    EXPECT_LE(attribute_number(bars[0], "x") + attribute_number(bars[0], "width"), attribute_number(axes[0], "x2"));
    // The mean line stands on the bar's middle.
    const double middle = attribute_number(bars[0], "x") + attribute_number(bars[0], "width") / 2;
    // The mean equals the one occupied percent in these cases, so line and bar must share a
    // centre.
    EXPECT_NEAR(attribute_number(root.with_class("line", "mean").at(0), "x1"), middle, 0.02);
  }
}

}  // namespace
}  // namespace tal
