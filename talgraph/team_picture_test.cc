// The team graphs as pictures: the teams of a table, and the pictures a run
// writes beside PRINT.FIL, read back as XML.
#include "talgraph/team_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/files/text_file.h"
#include "talgraph/talgraph.h"
#include "talveron/talveron.h"
#include "tests/picture_room.h"
#include "tests/test_folder.h"
#include "tests/xml_check.h"

namespace tal::talgraph {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::parse_xml;
using tal::testing::TestFolder;
using tal::testing::XmlElement;

TEST(TeamPicture, EachRowIsATeamNamedByItsFirstWord) {
  const std::vector<std::string> lines = {
      "AVERAGE OF ALL SCORES T", "SUB", "", "", "",
      " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1",
      "           40.4                            72.5",  // no team named
      "1988  14    71.4    15.2    48.3   27.9    52.6   21.7   1",
      "GROUPNAME1234.0                            61.0",  // the name runs into the X columns
  };
  const std::vector<TeamTable> tables = team_tables(lines);
  ASSERT_EQ(tables.size(), 1u);
  const TeamGraph graph = team_picture(tables[0]);
  EXPECT_EQ(graph.title, "AVERAGE OF ALL SCORES T");
  EXPECT_EQ(graph.subtitle, "SUB");
  const std::vector<std::pair<std::string, std::pair<int, int>>> expected = {
      {"012", {87, 55}}, {"row 2", {40, 72}}, {"1988", {71, 53}}, {"GROUPNAME12", {34, 61}}};
  ASSERT_EQ(graph.teams.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(graph.teams[i].label, expected[i].first);
    EXPECT_EQ(std::pair(graph.teams[i].marked, graph.teams[i].score), expected[i].second) << expected[i].first;
  }
}

// The teams of each table of a file in the scoring program's layout, read
// here on their own: the first word of the row, X and Y from their columns
// rounded halves to even, grouped by point in row order.
using PointTeams = std::map<std::pair<int, int>, std::vector<std::string>>;
std::vector<PointTeams> teams_by_point(const std::vector<std::string>& lines) {
  std::vector<PointTeams> tables;
  bool in_rows = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("AVERAGE OF ALL SCORES") != std::string::npos) {
      tables.emplace_back();
      i += 4;
      in_rows = true;
    } else if (line.empty() || line.starts_with("-----")) {
      in_rows = false;
    } else if (in_rows) {
      const int x = static_cast<int>(std::nearbyint(std::stod(line.substr(11, 7))));
      const int y = static_cast<int>(std::nearbyint(std::stod(line.substr(42, 7))));
      tables.back()[{x, y}].push_back(line.substr(1, line.find(' ', 1) - 1));
    }
  }
  return tables;
}

TEST(TeamPicture, ExampleFileGivesOnePicturePerTableWithADotPerPoint) {
  TestFolder folder;
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  folder.copy_in("data/TLAVERAG.DOC", "TLAVERAG.DOC");
  DialogueRun d(folder, {"", ""});
  ASSERT_TRUE(d.run(&talgraph::run));
  const std::vector<PointTeams> tables = teams_by_point(read_lines(folder / "TLAVERAG.DOC"));
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_FALSE(folder.has("TEAMS3.SVG"));
  int shared = 0;
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const XmlElement svg = parse_xml(folder.read(team_picture_file(n)));
    EXPECT_EQ(svg.name, "svg");
    EXPECT_TRUE(svg.find([](const XmlElement& e) { return e.name == "script"; }).empty());
    const PointTeams& points = tables[static_cast<std::size_t>(n - 1)];
    const auto dots = svg.with_class("circle", "dot");
    ASSERT_EQ(dots.size(), points.size());
    // Each dot says which teams stand on it, how many, and where.
    std::map<std::string, int> tooltips;
    for (const XmlElement* dot : dots) ++tooltips[dot->children.at(0).text];
    for (const auto& [point, teams] : points) {
      std::string names;
      for (const std::string& team : teams) names += (names.empty() ? "" : ", ") + team;
      if (teams.size() > 1) {
        names += " (" + std::to_string(teams.size()) + ")";
        ++shared;
      }
      const std::string tooltip = names + ": " + std::to_string(point.first) + " marked, " +
                                  std::to_string(point.second) + " score";
      EXPECT_EQ(tooltips[tooltip], 1) << tooltip;
    }
  }
  // Schools 012 and 045 share 87 marked and 55 score.
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(parse_xml(folder.read("TEAMS2.SVG")).with_class("text", "title").at(0)->text,
            "AVERAGE OF ALL SCORES FOR EACH SCHOOL");
}

TEST(TeamPicture, ContestOfThirtySchoolsIsReadable) {
  // The contest deck scored, then its all-school table graphed.
  TestFolder folder;
  folder.copy_in("data/TLCONTST.DOC", "TLCONTST.DOC");
  folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
  DialogueRun score(folder, {"", "1", "TLCONTST.DOC", ""});
  ASSERT_TRUE(score.run(&talveron::run));
  std::filesystem::copy_file(folder / "PRINT.FIL", folder / "SCHOOLS.DOC");
  DialogueRun graph(folder, {"SCHOOLS.DOC", ""});
  ASSERT_TRUE(graph.run(&talgraph::run));
  const std::vector<PointTeams> tables = teams_by_point(read_lines(folder / "SCHOOLS.DOC"));
  ASSERT_EQ(tables.size(), 1u);

  const XmlElement svg = parse_xml(folder.read("TEAMS.SVG"));
  const auto dots = svg.with_class("circle", "dot");
  EXPECT_EQ(dots.size(), tables[0].size());
  EXPECT_GE(dots.size(), 25u);
  EXPECT_EQ(tal::testing::crowding_faults(svg), std::vector<std::string>{});
  const tal::testing::DotSpread spread = tal::testing::dot_spread(svg);
  EXPECT_GE(spread.x, 0.5);
  EXPECT_GE(spread.y, 0.5);
  // Every school's code stands beside its dot, or in the legend by number.
  std::string named;
  for (const char* role : {"label", "legend"}) {
    for (const XmlElement* e : svg.with_class("text", role)) named += e->text + "\n";
  }
  for (const auto& [point, teams] : tables[0]) {
    for (const std::string& team : teams) EXPECT_NE(named.find(team), std::string::npos) << team;
  }
}

const std::string kRow = " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1";

std::vector<std::string> table(const std::string& title) {
  return {title, "SUB", std::string(63, '-'), "HEADING", std::string(63, '-'), kRow, std::string(63, '-')};
}

TEST(TeamPicture, PicturesAreThoseOfTheLastRunThatDrewGraphs) {
  // Pictures of an earlier run of three tables; this run's file holds one
  // table, or none.
  const struct {
    const char* what;
    int tables;
    std::vector<std::string> left;  // the pictures after the run
    bool renewed;                   // TEAMS.SVG is this run's
  } cases[] = {
      {"one table", 1, {"TEAMS.SVG"}, true},
      {"no table", 0, {"TEAMS.SVG", "TEAMS2.SVG", "TEAMS3.SVG"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    folder.copy_in("data/TLGRAPH2.DOC", "TLGRAPH2.DOC");
    for (const char* name : {"TEAMS.SVG", "TEAMS2.SVG", "TEAMS3.SVG"}) folder.write(name, "old");
    folder.write("T.DOC", c.tables > 0 ? crlf(table("AVERAGE OF ALL SCORES NEW")) : "nothing\r\n");
    DialogueRun d(folder, {"T.DOC", ""});
    ASSERT_TRUE(d.run(&talgraph::run));
    std::vector<std::string> left;
    for (int n = 1; n <= 4; ++n) {
      if (folder.has(team_picture_file(n))) left.push_back(team_picture_file(n));
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(folder.read("TEAMS.SVG") != "old", c.renewed);
  }
}

}  // namespace
}  // namespace tal::talgraph
