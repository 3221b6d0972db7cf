/*
 * Checks how the search cuts a list of text lines into team tables, which blocks it drops and
 * which it counts as earlier graphs. Most tests hand the lines over directly, and tables are
 * mostly compared as one string made by summary(). The last test writes raw bytes to a folder and
 * reads them back with read_lines(), which puts the splitting into lines under test together with
 * the search.
 */
#include "talgraph/team_tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/files/text_file.h"
#include "tests/test_folder.h"

namespace tal::talgraph {
namespace {

const std::string kRule(63, '-');
const std::string kHeading = "SCHOOL  N  # POINTS   SD   % RIGHT   SD    SCORE    SD   PART";
const std::string kRow1 = " 012   12    87.1     9.2    53.8   26.1    54.9   23.4   1";
const std::string kRow2 = " 027   11    88.7     8.7    74.8   30.7    72.9   27.6   1";

// The tables as "title / subtitle: x,y x,y; ..." for comparing at a glance.
std::string summary(const std::vector<TeamTable>& tables) {
  std::ostringstream out;
  for (const TeamTable& table : tables) {
    // The colon stands even when no points follow, so a table kept without rows differs from no
    // table at all, which adds nothing.
    out << table.title << " / " << table.subtitle << ":";
    for (const TeamPoint& point : table.points) out << " " << point.x << "," << point.y;
    out << "; ";
  }
  return out.str();
}

// The search goes on from where a block stopped reading. So a label line inside a head is used up
// as a head line and begins no table, while one found below an earlier graph's scale does begin a
// table: the grid-line case gets its 89,73 that way.
TEST(TeamTables, FindsEveryTableAndItsPoints) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* tables;
  } cases[] = {
      {"the scoring program's table, label indented",
       {"", "           AVERAGE OF ALL SCORES FOR EACH SCHOOL  ", "             D.DOC  14:05:09  03-07-1994  ",
        kRule, kHeading, kRule, kRow1, kRow2, kRule, "GRAND AVERAGE:  60   TOTAL:  23 ", "\f"},
       "AVERAGE OF ALL SCORES FOR EACH SCHOOL / D.DOC  14:05:09  03-07-1994: 87,55 89,73; "},
      {"two tables in file order, rows ended by an empty line",
       {"AVERAGE OF ALL SCORES A", "first", "", "", "", kRow1, "", "AVERAGE OF ALL SCORES B", "second", "", "", "",
        kRow2},
       "AVERAGE OF ALL SCORES A / first: 87,55; AVERAGE OF ALL SCORES B / second: 89,73; "},
      {"a label in lower case, or not at the start, is no label",
       {"average of all scores", "x", "", "", "", kRow1, "THE AVERAGE OF ALL SCORES", "x", "", "", "", kRow1},
       ""},
      {"the head reads three lines whatever they hold, even an empty one",
       {"AVERAGE OF ALL SCORES", "", "", "AVERAGE OF ALL SCORES", "", kRow1, kRule},
       "AVERAGE OF ALL SCORES / : 87,55; "},
      {"a head directly followed by the rule or an empty line has no points",
       {"AVERAGE OF ALL SCORES R", "s", kRule, kHeading, kRule, kRule, "AVERAGE OF ALL SCORES E", "s", "", "", "", ""},
       "AVERAGE OF ALL SCORES R / s:; AVERAGE OF ALL SCORES E / s:; "},
      {"the file ends inside a head: no table", {"AVERAGE OF ALL SCORES", "s", "", ""}, ""},
      {"the file ends before the first row: no table", {"AVERAGE OF ALL SCORES", "s", "", "", ""}, ""},
      {"the file ends among the rows: the rows so far are the last table",
       {"AVERAGE OF ALL SCORES", "s", "", "", "", kRow1},
       "AVERAGE OF ALL SCORES / s: 87,55; "},
      {"a graph appended by an earlier run is passed over",
       {"", "", "     AVERAGE OF ALL SCORES FOR EACH SCHOOL", "   D.DOC", "", "GRAPH HEADING",
        "  0        10        20", "  AVERAGE OF ALL SCORES IN A GRID LINE", "x", "", "", "", kRow2},
       "AVERAGE OF ALL SCORES IN A GRID LINE / x: 89,73; "},
      {"the scale must begin the third line exactly",
       {"AVERAGE OF ALL SCORES", "s", "", "", " 0        10", kRow1},
       "AVERAGE OF ALL SCORES / s: 87,55; "},
  };
  for (const Case& c : cases) EXPECT_EQ(summary(team_tables(c.lines)), c.tables) << c.what;
}

// Only blocks whose head ends in the graph's scale count as earlier graphs:
// they tell a file whose tables were all graphed from one without tables.
TEST(TeamTables, EarlierGraphsAreCountedBesideTheTables) {
  const std::vector<std::string> graph = {"  AVERAGE OF ALL SCORES G", "sub", "", "HEADING", "  0        10        20"};
  std::vector<std::string> lines = graph;
  // Taken from graph, not from lines itself: a vector's insert must not be given a range of its
  // own elements.
  lines.insert(lines.end(), graph.begin(), graph.end());
  TableSearch found = search_tables(lines);
  EXPECT_EQ(found.earlier_graphs, 2);
  EXPECT_TRUE(found.tables.empty());

  // The empty line ends the rows after 87,55; the block labelled CUT then runs out of lines in its
  // head and adds neither a table nor a graph.
  lines.insert(lines.end(), {"AVERAGE OF ALL SCORES", "s", "", "", "", kRow1, "", "AVERAGE OF ALL SCORES CUT", "s"});
  found = search_tables(lines);
  EXPECT_EQ(found.earlier_graphs, 2);
  EXPECT_EQ(summary(found.tables), "AVERAGE OF ALL SCORES / s: 87,55; ");
  // Here the scale is the second line after the subtitle and the third is missing, so the head is
  // cut short and no graph is counted.
  EXPECT_EQ(search_tables({"AVERAGE OF ALL SCORES CUT", "s", "", "  0        10"}).earlier_graphs, 0);
}

TEST(TeamTables, RowsBeyondFiveHundredAreKept) {
  std::vector<std::string> lines = {"AVERAGE OF ALL SCORES", "s", "", "", ""};
  for (int i = 0; i < 600; ++i) lines.push_back(kRow1);
  // A different last row: finding 89,73 at the back shows that the end of the table was kept too.
  lines.push_back(kRow2);
  const std::vector<TeamTable> tables = team_tables(lines);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0].points.size(), 601u);
  EXPECT_EQ(tables[0].points.back(), (TeamPoint{89, 73}));
}

// A table file as a person sees it in an editor: mixed line ends each end
// one line, and a Ctrl-Z at its end adds no row (no team at 0, 0).
TEST(TeamTables, FileOfMixedLineEndsAndAnEndOfTextMark) {
  testing::TestFolder folder;
  // Label and subtitle, then three empty lines ended by CR, CR LF and CR. Were CR LF taken as two
  // line ends, the subtitle would be empty and the rows would be lost.
  const std::string head = "AVERAGE OF ALL SCORES\r\ns\n\r\r\n\r";
  const struct {
    const char* what;
    std::string bytes;
    const char* tables;
  } cases[] = {
      {"CR first, then CR LF", head + kRow1 + "\r\n" + kRow2 + "\r\n", "AVERAGE OF ALL SCORES / s: 87,55 89,73; "},
      {"a stray CR between two rows", head + kRow1 + "\r" + kRow2 + "\r\n", "AVERAGE OF ALL SCORES / s: 87,55 89,73; "},
      {"a Ctrl-Z after the last row", head + kRow1 + "\r\n" + kRow2 + "\r\n\x1a", "AVERAGE OF ALL SCORES / s: 87,55 89,73; "},
      {"a Ctrl-Z ending the last row", head + kRow1 + "\r\n" + kRow2 + "\x1a", "AVERAGE OF ALL SCORES / s: 87,55 89,73; "},
  };
  for (const auto& c : cases) {
    folder.write("TABLES.DOC", c.bytes);
    EXPECT_EQ(summary(team_tables(read_lines(folder / "TABLES.DOC"))), c.tables) << c.what;
  }
}

}  // namespace
}  // namespace tal::talgraph
