#include "talitems/score_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/contest/card_scoring.h"
#include "tests/graph_marks.h"

namespace tal::talitems {
namespace {

using tal::testing::marks_over_dots;

// A template whose line i holds "." in every cell column and its own number
// at column 106, so a plotted line tells which template line it came from.
std::vector<std::string> numbered_template() {
  std::vector<std::string> graph;
  for (int i = 0; i < kGraphTemplateLines; ++i) {
    graph.push_back(std::string(2, ' ') + std::string(101, '.') + "  L" + std::to_string(i));
  }
  return graph;
}

TEST(ScorePlot, PercentMarkedAddsPointFiftyFiveAndTakesTheIntegerPart) {
  EXPECT_EQ(percent_factor(40), 2.5f);
  EXPECT_EQ(percent_marked(30, percent_factor(40)), 75);  // 75.55
  EXPECT_EQ(percent_marked(40, percent_factor(40)), 100);
  EXPECT_EQ(percent_marked(1, percent_factor(3)), 33);    // 33.88
  EXPECT_EQ(percent_marked(2, percent_factor(3)), 67);    // 67.22
  EXPECT_EQ(percent_factor(0), 0.0f);
  EXPECT_EQ(percent_marked(5, percent_factor(0)), 0);
}

TEST(ScorePlot, OneLinePerScoreFromHighestToLowestOnTheirTemplateLines) {
  const std::vector<std::string> graph = numbered_template();
  std::vector<int> heard;
  const std::vector<std::string> lines =
      plot_lines({55.0f, 80.0f}, {20, 40}, percent_factor(40), graph, [&](int j) { heard.push_back(j); });
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(heard.front(), 80);
  EXPECT_EQ(heard.back(), 55);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 110u);
  EXPECT_EQ(lines.front().substr(105), "L21  ");
  EXPECT_EQ(lines.back().substr(105), "L46  ");
  // Score 80 marked all: column 103; score 55 marked half: column 53.
  EXPECT_EQ(marks_over_dots(lines.front()), "103:1 ");
  EXPECT_EQ(marks_over_dots(lines.back()), "53:1 ");
  EXPECT_EQ(marks_over_dots(lines[10]), "");  // score 70: no card, template only
}

TEST(ScorePlot, CellsRunFromTheMarginToOneHundred) {
  const std::vector<std::string> graph = numbered_template();
  // Score 50 has a cell for every value.
  EXPECT_EQ(marks_over_dots(plot_line(50, {0, 100, 37}, graph[51])), "3:1 40:1 103:1 ");
  // Scores 100 and 0 only for 100.
  EXPECT_EQ(marks_over_dots(plot_line(100, {99, 100}, graph[1])), "103:1 ");
  EXPECT_EQ(marks_over_dots(plot_line(0, {100, 0}, graph[101])), "103:1 ");
  // 62.5 with 30 of 40 marked: line 63, column 78. With 10 of 40 marked
  // (all right, the rest blank) percent marked 25 lies left of the line's
  // first cell, 26: counted nowhere.
  const std::vector<std::string> lines =
      plot_lines({62.5f, 62.5f}, {30, 10}, percent_factor(40), graph);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(105, 3), "L38");
  EXPECT_EQ(marks_over_dots(lines[0]), "78:1 ");
}

TEST(ScorePlot, CountsOfTenOrMorePushTheRestAndLetTheirZerosThrough) {
  const std::vector<std::string> graph = numbered_template();
  std::vector<int> percents(12, 60);
  percents.push_back(61);
  percents.insert(percents.end(), 10, 70);
  percents.push_back(71);
  const std::string line = plot_line(50, percents, graph[51]);
  // 12 at columns 63-64, then 61's 1 pushed to 65; 10 at 74-75 shows its 1
  // and the template through its 0; 71's 1 is pushed two columns to 76.
  EXPECT_EQ(marks_over_dots(line), "63:1 64:2 65:1 74:1 76:1 ");
}

TEST(ScorePlot, LineOfMoreThanAHundredCards) {
  const std::vector<std::string> graph = numbered_template();
  const std::vector<float> scores(150, 50.0f);
  const std::vector<int> marked(150, 0);
  const std::vector<std::string> lines = plot_lines(scores, marked, percent_factor(40), graph);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(marks_over_dots(lines[0]), "3:1 4:5 ");  // 150, its 0 showing the template
  // Counts that run past the last column are cut there.
  std::vector<int> every;
  for (int k = 0; k <= 100; ++k) every.insert(every.end(), 10, k);
  EXPECT_EQ(plot_line(50, every, graph[51]).size(), 110u);
}

TEST(ScorePlot, ShortTemplateLinesReadAsBlanks) {
  EXPECT_EQ(plot_line(75, {}, ""), std::string(110, ' '));
  EXPECT_EQ(plot_line(75, {100}, "x"), "x" + std::string(101, ' ') + "1" + std::string(7, ' '));
}

TEST(ScorePlot, SectionFramesTheLinesWithTheTemplate) {
  std::vector<std::string> graph(kGraphTemplateLines, "grid");
  graph[0] = "TITLE";
  graph[101] = "FRAME";
  graph[102] = "AXIS";
  graph[103] = "LEGEND";
  EXPECT_EQ(score_plot_section(graph, "D.DOC   14:05:09   03-07-1994", {"P1", "P2"}),
            "TITLE\n" + std::string(36, ' ') +
                "D.DOC   14:05:09   03-07-1994\n\nAXIS\nFRAME\nP1\nP2\nFRAME\nAXIS\nLEGEND\n\f\n");
  // A template without its last lines writes them empty.
  EXPECT_EQ(score_plot_section({"TITLE"}, "S", {}), "TITLE\n" + std::string(36, ' ') + "S\n\n\n\n\n\n\n\f\n");
}

}  // namespace
}  // namespace tal::talitems
