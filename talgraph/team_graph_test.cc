#include "talgraph/team_graph.h"

#include <gtest/gtest.h>

#include <map>

#include "talgraph/point_listing.h"
#include "talgraph/team_points.h"
#include "tests/graph_marks.h"

namespace tal::talgraph {
namespace {

using tal::testing::marks_over_dots;

// A template whose line i holds "." in every count column (3 .. 103) and
// "L" with its three-digit number in columns 105-108, so a graph line tells
// which template line it came from and where the marks are.
std::string number_of(int line) {
  const std::string digits = std::to_string(line);
  return 'L' + std::string(3 - digits.size(), '0') + digits;
}

std::vector<std::string> numbered_template() {
  std::vector<std::string> graph;
  for (int i = 0; i < kGraphTemplateLines; ++i) {
    graph.push_back(std::string(103, '.') + "|" + number_of(i) + "   beyond the count text");
  }
  return graph;
}

// The graph of the points: score -> marks, for the rows that have any, and
// the scores of the first and last rows.
struct Drawn {
  int high = 0, low = 0;
  std::map<int, std::string> marked;
};

Drawn draw(std::vector<TeamPoint> points) {
  const std::vector<std::string> graph = numbered_template();
  order_by_score(points);
  std::vector<int> heard;
  const std::vector<std::string> lines = graph_lines(points, graph, [&](int s) { heard.push_back(s); });
  Drawn drawn;
  if (heard.empty()) return drawn;
  drawn.high = heard.front();
  drawn.low = heard.back();
  EXPECT_EQ(lines.size(), heard.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int score = heard[i];
    // Every row is its own template row, cut where the count text ends.
    EXPECT_EQ(lines[i].substr(103), '|' + number_of(101 - score)) << score;
    if (!marks_over_dots(lines[i]).empty()) drawn.marked[score] = marks_over_dots(lines[i]);
  }
  return drawn;
}

TEST(TeamGraph, PointsMarkTheirScoreRows) {
  struct Case {
    const char* what;
    std::vector<TeamPoint> points;
    int high, low;
    std::map<int, std::string> marked;
  } cases[] = {
      {"three points", {{40, 72}, {55, 72}, {40, 61}}, 72, 50, {{72, "43:1 58:1 "}, {61, "43:1 "}}},
      {"two equal points", {{30, 45}, {30, 45}}, 50, 45, {{45, "33:2 "}}},
      {"scores between 60 and 80", {{70, 60}, {90, 80}, {80, 71}}, 80, 50,
       {{80, "93:1 "}, {71, "83:1 "}, {60, "73:1 "}}},
      {"scores between 20 and 40", {{70, 20}, {90, 40}}, 50, 20, {{40, "93:1 "}, {20, "73:1 "}}},
      {"no points", {}, 50, 0, {}},
      {"numbers marked 0 and 100 at the ends", {{0, 50}, {100, 50}}, 50, 50, {{50, "3:1 103:1 "}}},
      // A point marked outside 0 .. 100 gets no mark; its score still
      // widens the range.
      {"numbers marked outside 0 to 100", {{-1, 55}, {101, 30}}, 55, 30, {}},
      // Scores outside 0 .. 100 have no template row: the range stops at
      // 100 and 0, and those points get no mark.
      {"scores outside 0 to 100", {{40, 120}, {60, -5}, {50, 100}}, 100, 0, {{100, "53:1 "}}},
  };
  for (const Case& c : cases) {
    const Drawn drawn = draw(c.points);
    EXPECT_EQ(drawn.high, c.high) << c.what;
    EXPECT_EQ(drawn.low, c.low) << c.what;
    EXPECT_EQ(drawn.marked, c.marked) << c.what;
  }
}

TEST(TeamGraph, CountOfTenShiftsTheLaterColumns) {
  std::vector<TeamPoint> points(10, TeamPoint{20, 60});
  points.push_back({30, 60});
  points.push_back({40, 55});
  const std::vector<std::string> lines = graph_lines(points, numbered_template());
  // Row 60: "10" over columns 23-24 shows its 1 and lets the template
  // through its 0; the 1 of X = 30 moves from column 33 to 34, and the row
  // is one column longer.
  const std::string& row60 = lines[0];
  EXPECT_EQ(marks_over_dots(row60), "23:1 34:1 ");
  EXPECT_EQ(row60.size(), 109u);
  EXPECT_EQ(row60.substr(103), "|L041 ");
  // Other rows keep their columns.
  EXPECT_EQ(marks_over_dots(lines[5]), "43:1 ");
  EXPECT_EQ(lines[5].size(), 108u);
}

TEST(TeamGraph, ShortTemplateRowsAreFilledToTheCountText) {
  std::vector<std::string> graph(kGraphTemplateLines, "ab");
  const std::vector<std::string> lines = graph_lines({{0, 50}}, graph);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ab1" + std::string(105, ' '));
}

TEST(TeamGraph, ListingShowsTheHighestScoreFirst) {
  std::vector<TeamPoint> points = {{40, 72}, {55, 72}, {40, 61}};
  order_by_score(points);
  EXPECT_EQ(point_listing(points), (std::vector<std::string>{
                                       std::string(14, ' ') + " 40" + std::string(11, ' ') + " 72",
                                       std::string(14, ' ') + " 55" + std::string(11, ' ') + " 72",
                                       std::string(14, ' ') + " 40" + std::string(11, ' ') + " 61",
                                   }));
  EXPECT_EQ(point_listing({{1000, -3}}),
            std::vector<std::string>{std::string(14, ' ') + "%1000" + std::string(11, ' ') + " -3"});
}

TEST(TeamGraph, OrderingMovesPointsOnlyPastStrictlyLowerScores) {
  // Equal scores keep the order the sort's own steps give them: gap 3
  // swaps the first 70 with the second 60, and no later gap moves an
  // equal score past another.
  std::vector<TeamPoint> points = {{1, 70}, {2, 60}, {3, 70}, {4, 60}, {5, 70}};
  order_by_score(points);
  std::string order;
  for (const TeamPoint& p : points) order += std::to_string(p.x);
  EXPECT_EQ(order, "42315");
}

TEST(TeamGraph, CentredTitles) {
  struct Case {
    std::size_t length;
    int blanks;
  } cases[] = {{37, 34}, {38, 33}, {0, 52}, {103, 0}, {104, 0}, {105, 0}, {200, 0}};
  for (const Case& c : cases) EXPECT_EQ(centring_blanks(c.length), c.blanks) << c.length;
}

TEST(TeamGraph, SectionOfATableWithoutPoints) {
  const std::vector<std::string> graph = numbered_template();
  const TeamTable table{.title = "AVERAGE OF ALL SCORES FOR EACH SCHOOL",  // 37 characters
                        .subtitle = std::string(110, 'S'),
                        .points = {}};
  const std::vector<std::string> lines = graph_lines(table.points, graph);
  ASSERT_EQ(lines.size(), 51u);
  const std::string text = team_graph_section(table, graph, lines);
  // A subtitle wider than the graph is written whole, without blanks.
  const std::string head = "\n\n" + std::string(34, ' ') + table.title + "\n" + table.subtitle + "\n\n" + graph[0] +
                           "\n" + graph[102] + "\n" + graph[101] + "\n" + lines.front() + "\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(lines.front(), graph[51].substr(0, 108));
  EXPECT_EQ(lines.back(), graph[101].substr(0, 108));
  const std::string foot = lines.back() + "\n" + graph[101] + "\n" + graph[102] + "\n" + graph[103] + "\n\n\n";
  EXPECT_EQ(text.substr(text.size() - foot.size()), foot);
  EXPECT_EQ(text.find('\f'), std::string::npos);
}

}  // namespace
}  // namespace tal::talgraph
