// A whole contest through the menu program on the suite's practice data:
// the card reader's raw deck corrected, then scored, analysed, verified and
// graphed in one scripted session, each program handing back to the menu.
// The reports are then read against one another: every one of them must
// describe the one deck that the correction wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/text/numeric.h"
#include "common/text/card_text.h"
#include "common/contest/school_table.h"
#include "common/files/text_file.h"
#include "tests/process_run.h"
#include "tests/contest_script.h"

namespace tal::testing {
namespace {

// What the corrected deck holds, read straight from its card images.
struct DeckFacts {
  int items = 0;
  int cards = 0;
  int marked_five = 0;             // answer cards with 5 or more marked items
  std::vector<int> test_numbers;   // in ascending order
  std::map<std::string, int> students_of_school;
};

DeckFacts deck_facts(const std::string& deck) {
  const std::vector<std::string> lines = split_lines(deck);
  DeckFacts facts;
  facts.items = static_cast<int>(rounded_value(lines.at(0).substr(3, 3)));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string card = lines[i] + std::string(110, ' ');
    ++facts.cards;
    const auto answers = card.substr(10, static_cast<std::size_t>(facts.items));
    if (std::count_if(answers.begin(), answers.end(), [](char c) { return c != ' '; }) >= 5) ++facts.marked_five;
    facts.test_numbers.push_back(static_cast<int>(rounded_value(card.substr(6, 3))));
    ++facts.students_of_school[card.substr(0, 3)];
  }
  std::sort(facts.test_numbers.begin(), facts.test_numbers.end());
  return facts;
}

// The test numbers of WINNER.FIL's ranking, in ascending order.
std::vector<int> ranked_test_numbers(const std::string& winners) {
  static const std::regex row(R"(^ *\d+ +(\d+) +\d+ +\d+ +\d+ )");
  std::vector<int> tests;
  bool in_ranking = false;
  for (const std::string& line : split_lines(winners)) {
    std::smatch m;
    if (line.starts_with("RANK  TEST")) {
      in_ranking = true;
    } else if (in_ranking && std::regex_search(line, m, row)) {
      tests.push_back(std::stoi(m[1]));
    } else if (in_ranking && !tests.empty()) {
      break;
    }
  }
  std::sort(tests.begin(), tests.end());
  return tests;
}

// Points in the order of X, then Y, for comparing point lists.
void sort_points(std::vector<TeamPoint>& points) {
  std::sort(points.begin(), points.end(), [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

// The all-school table of PRINT.FIL, read by its fixed columns.
struct SchoolTable {
  std::string subtitle;
  std::map<std::string, int> students_of_school;
  std::vector<TeamPoint> points;  // sorted
  int total = -1;
};

SchoolTable school_table(const std::string& print) {
  const std::vector<std::string> lines = split_lines(print);
  SchoolTable table;
  const auto title = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return trimmed(line) == kSchoolTableTitle; });
  if (lines.end() - title < 5) return table;
  table.subtitle = trimmed(*(title + 1));
  auto row = title + 5;
  for (; row != lines.end() && !ends_team_rows(*row); ++row) {
    table.students_of_school[row->substr(1, 3)] = std::stoi(row->substr(4, 5));
    table.points.push_back(team_point(*row));
  }
  sort_points(table.points);
  for (; row != lines.end(); ++row) {
    const auto at = row->find("TOTAL:");
    if (at != std::string::npos) {
      table.total = std::stoi(row->substr(at + 6));
      break;
    }
  }
  return table;
}

// The number after "NUMBER =" in a histogram block.
int histogram_number(const std::string& section) {
  const auto at = section.find("NUMBER =");
  return at == std::string::npos ? -1 : std::stoi(section.substr(at + 8));
}

// Every item of the item analysis with its mark distribution over all
// cards: no mark, then options 1 to 5 (A to E).
using Distribution = std::array<int, 6>;
std::map<int, Distribution> item_distributions(const std::string& analysis) {
  static const std::regex row(R"(^ *(\d+)\. +(\d+)\*? +(\d+)\*? +(\d+)\*? +(\d+)\*? +(\d+)\*? +(\d+)\*?)");
  std::map<int, Distribution> items;
  for (const std::string& line : split_lines(analysis)) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    Distribution& d = items[std::stoi(m[1])];
    for (std::size_t option = 0; option < d.size(); ++option) d[option] = std::stoi(m[option + 2]);
  }
  return items;
}

// The bar graph's distribution of every question: "-" is no mark, a letter
// (upper case right, lower case wrong) its option. A line with any other
// character is no question's.
std::map<int, Distribution> bar_distributions(const std::string& bargraph) {
  static const std::regex row(R"(^([-A-Ea-e]+) +(\d+) *$)");
  std::map<int, Distribution> questions;
  for (const std::string& line : split_lines(bargraph)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    const int question = std::stoi(m[2]);
    Distribution& d = questions[question];
    d.fill(0);
    const std::string bar = m[1];
    for (char mark : bar) ++d[mark == '-' ? 0 : std::toupper(static_cast<unsigned char>(mark)) - 'A' + 1];
  }
  return questions;
}

// The sum of the counts a plot shows inside its frame, on the rows that
// begin " |".
int plotted_count(const std::string& plot) {
  int count = 0;
  for (const std::string& line : split_lines(plot)) {
    if (!line.starts_with(" |")) continue;
    const std::string inside = line.substr(2, line.rfind('|') - 2);
    static const std::regex digits(R"(\d+)");
    for (std::sregex_iterator it(inside.begin(), inside.end(), digits), end; it != end; ++it) {
      count += std::stoi(it->str());
    }
  }
  return count;
}

// The points a team graph marks: on each score row (the score after the
// frame), a digit in column v + 3 counts that many points of X = v.
std::vector<TeamPoint> graphed_points(const std::string& graph) {
  std::vector<TeamPoint> points;
  for (const std::string& line : split_lines(graph)) {
    if (!line.starts_with(" |")) continue;
    const long score = std::stol(line.substr(line.rfind('|') + 1));
    for (std::size_t column = 2; column <= 102 && column < line.size(); ++column) {
      if (!std::isdigit(static_cast<unsigned char>(line[column]))) continue;
      points.insert(points.end(), line[column] - '0', TeamPoint{static_cast<long>(column) - 2, score});
    }
  }
  sort_points(points);
  return points;
}

// The points the team graph program lists on the screen before it plots.
std::vector<TeamPoint> listed_points(const std::string& transcript) {
  static const std::regex row(R"(^ +(\d+) +(\d+)$)");
  std::vector<TeamPoint> points;
  const std::vector<std::string> lines = split_lines(transcript);
  auto line = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return trimmed(l) == "Number Marked     Score"; });
  if (line == lines.end()) return points;
  for (line += 2; line != lines.end() && !trimmed(*line).starts_with("---"); ++line) {
    std::smatch m;
    if (std::regex_match(*line, m, row)) points.push_back({std::stol(m[1]), std::stol(m[2])});
  }
  sort_points(points);
  return points;
}

// The text from the end of a section that holds `part` to the end.
std::string after_section_with(const std::string& text, const std::string& part) {
  const auto at = text.find(part);
  if (at == std::string::npos) return "";
  const auto end = text.find("\r\n\f\r\n", at);
  return end == std::string::npos ? "" : text.substr(end + 5);
}

TEST(ContestFlow, RawDeckToGraphsThroughTheMenuAndTheReportsAgree) {
  TestFolder folder;
  // The data files; the folder of scans is another contest's.
  for (const auto& entry : fs::directory_iterator(source_path("data"))) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    folder.copy_in("data/" + name, name);
  }
  folder.write("PRINT.FIL", "LAST YEAR'S REPORTS\r\n\f\r\n");

  const ProcessResult run = run_program(folder, "tl", contest_script(), TAL_BIN_DIR);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Each program took exactly its replies: the menu came back after every
  // one and never met a reply meant for a program.
  EXPECT_EQ(occurrences(run.out, "Please enter 1, 2, 3, 4, 5, 6, 7, or BYE? "), 6) << run.out;
  EXPECT_EQ(occurrences(run.out, "Please choose a program by its number"), 0);
  for (const char* report :
       {"WINNER.FIL", "SCHOOL.FIL", "SIMILAR.FIL", "BARGRAPH.FIL", "CONFIRM.FIL", "TEMPRINT.FIL"}) {
    EXPECT_TRUE(folder.has(report)) << report;
  }

  // The corrected deck is a new file; the raw deck is as the reader wrote it.
  const std::string deck = folder.read(kDeck);
  EXPECT_EQ(deck, golden("talfixup_tlraw_corrected.doc"));
  EXPECT_EQ(folder.read("TLRAW.DOC"), read_file(source_path("data/TLRAW.DOC")));
  const DeckFacts facts = deck_facts(deck);
  ASSERT_GT(facts.cards, 0);

  // The scoring program scored that deck, into a new PRINT.FIL: every
  // student of it ranked once, every school with its students.
  const std::string print = folder.read("PRINT.FIL");
  const std::string before_graph = folder.read("TEMPRINT.FIL");
  EXPECT_EQ(print.find("LAST YEAR"), std::string::npos);
  const std::string winners = folder.read("WINNER.FIL");
  EXPECT_NE(winners.find("\n   " + kDeck + "  "), std::string::npos) << winners;
  EXPECT_EQ(ranked_test_numbers(winners), facts.test_numbers);
  const SchoolTable table = school_table(before_graph);
  EXPECT_TRUE(table.subtitle.starts_with(kDeck + "  ")) << table.subtitle;
  EXPECT_EQ(table.students_of_school, facts.students_of_school);
  EXPECT_EQ(table.total, facts.cards);
  EXPECT_EQ(histogram_number(before_graph), facts.cards);

  // The item analysis, after the scoring program's sections, counted the
  // same cards: its histogram's N, and the marks of every item.
  const std::string analysis = after_section_with(before_graph, std::string(kSchoolTableTitle));
  EXPECT_EQ(histogram_number(analysis), facts.cards);
  EXPECT_NE(analysis.find("   " + kDeck + "   "), std::string::npos);
  const std::map<int, Distribution> items = item_distributions(analysis);
  ASSERT_EQ(static_cast<int>(items.size()), facts.items);
  for (const auto& [item, marks] : items) {
    EXPECT_EQ(marks[0] + marks[1] + marks[2] + marks[3] + marks[4] + marks[5], facts.cards) << "item " << item;
  }
  const std::string plot = after_section_with(analysis, "AVERAGE CHI SQUARE FOR THE TEST");
  EXPECT_NE(plot.find("PLOT OF ALL CONTEST SCORES"), std::string::npos);
  EXPECT_EQ(plotted_count(plot), facts.cards);

  // The verification kept the cards with 5 or more marks, which here are
  // all of them: its bar graph shows every item's marks as the item
  // analysis counted them.
  EXPECT_NE(run.out.find(" " + std::to_string(facts.marked_five) + " cards with 5 or more marks each.\n"),
            std::string::npos);
  ASSERT_EQ(facts.marked_five, facts.cards);
  for (const char* report : {"SIMILAR.FIL", "BARGRAPH.FIL", "CONFIRM.FIL"}) {
    EXPECT_NE(folder.read(report).find(kDeck), std::string::npos) << report;
  }
  EXPECT_EQ(bar_distributions(folder.read("BARGRAPH.FIL")), items);

  // The team graph, appended to the PRINT.FIL it copied, lists and plots
  // the all-school table's points.
  ASSERT_TRUE(print.starts_with(before_graph));
  const std::string graph = print.substr(before_graph.size());
  EXPECT_NE(graph.find(std::string(kSchoolTableTitle)), std::string::npos);
  ASSERT_EQ(table.points.size(), facts.students_of_school.size());
  EXPECT_EQ(listed_points(run.out), table.points);
  EXPECT_EQ(graphed_points(graph), table.points);
}

}  // namespace
}  // namespace tal::testing
