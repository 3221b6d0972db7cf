#include "common/contest/graph_template.h"

#include <gtest/gtest.h>

#include "tests/test_folder.h"

namespace tal {
namespace {

using tal::testing::crlf;
using tal::testing::TestFolder;

TEST(GraphTemplate, CountTextPutsValueVAtColumnVPlusThree) {
  ValueCounts counts{};
  counts[0] = 1;
  counts[40] = 2;
  counts[100] = 3;
  const std::string all = count_text(counts, 0);
  ASSERT_EQ(all.size(), 108u);
  EXPECT_EQ(all.substr(0, 3), "  1");
  EXPECT_EQ(all[42], '2');
  EXPECT_EQ(all.substr(102), "3     ");
  // From a first value on, the blanks stand in for the values before it.
  const std::string from_forty = count_text(counts, 40);
  ASSERT_EQ(from_forty.size(), 108u);
  EXPECT_EQ(from_forty.find_first_not_of(' '), 42u);
  // A count of 10 takes two columns and pushes the counts after it.
  counts[40] = 10;
  const std::string wide = count_text(counts, 0);
  EXPECT_EQ(wide.size(), 109u);
  EXPECT_EQ(wide.substr(42, 2), "10");
  EXPECT_EQ(wide.substr(103), "3     ");
}

TEST(GraphTemplate, OverlayRules) {
  const std::string grid = " |" + std::string(101, '.') + "| 50xxy";  // 110 wide
  ValueCounts counts{};
  counts[2] = 1;
  counts[5] = 12;
  const std::string text = count_text(counts, 0);
  struct Case {
    PastCounts past;
    std::size_t width;
    std::string end;
  } cases[] = {
      // The score plot shows the template to the full width...
      {PastCounts::kTemplate, 110, "| 50xxy"},
      // ...the team graph ends the line with its count text (one column
      // longer for the two-digit count).
      {PastCounts::kNothing, 109, "| 50xx"},
  };
  for (const Case& c : cases) {
    const std::string line = overlay_counts(text, grid, c.past);
    EXPECT_EQ(line.size(), c.width);
    // Blanks and zeros let the template through; "12" shows its 2 and
    // pushes the rest one column right.
    EXPECT_EQ(line.substr(0, 10), " |..1..12.");
    EXPECT_EQ(line.substr(line.size() - c.end.size()), c.end);
  }
  // A template line shorter than the count text reads as blanks.
  EXPECT_EQ(overlay_counts(count_text(ValueCounts{}, 0), "", PastCounts::kNothing), std::string(108, ' '));
  EXPECT_EQ(overlay_counts("  ", "abc", PastCounts::kTemplate), "abc" + std::string(107, ' '));
}

TEST(GraphTemplate, GridLinesAndFrame) {
  std::vector<std::string> graph(kGraphTemplateLines);
  for (int i = 0; i < kGraphTemplateLines; ++i) graph[static_cast<std::size_t>(i)] = 'L' + std::to_string(i);
  EXPECT_EQ(grid_line(graph, 100), "L1");
  EXPECT_EQ(grid_line(graph, 50), "L51");
  EXPECT_EQ(grid_line(graph, 0), "L101");
  EXPECT_EQ(grid_line(graph, 101), "");
  EXPECT_EQ(grid_line(graph, -1), "");
  EXPECT_EQ(framed_graph(graph, {"A", "B"}), "L102\nL101\nA\nB\nL101\nL102\nL103\n");
  // Lines the template lacks are written empty.
  EXPECT_EQ(framed_graph({"L0"}, {}), "\n\n\n\n\n");
}

TEST(GraphTemplate, ReadingTheTemplateFile) {
  TestFolder folder;
  EXPECT_FALSE(read_graph_template(folder.path(), "TLGRAPH2.DOC").found);

  folder.write("tlgraph2.doc", crlf(std::vector<std::string>(50, "grid")));
  const GraphTemplateFile short_one = read_graph_template(folder.path(), "TLGRAPH2.DOC");
  EXPECT_TRUE(short_one.found);
  EXPECT_FALSE(short_one.complete());
  EXPECT_EQ(short_one.lines.size(), 50u);

  folder.write("tlgraph2.doc", crlf(std::vector<std::string>(110, "grid")));
  const GraphTemplateFile long_one = read_graph_template(folder.path(), "TLGRAPH2.DOC");
  EXPECT_TRUE(long_one.complete());

  // Mixed line ends each end one line; a Ctrl-Z ends the template.
  std::string mixed;
  const char* const ends[] = {"\r\n", "\r", "\n"};
  for (int line = 0; line < kGraphTemplateLines; ++line) mixed += "L" + std::to_string(line) + ends[line % 3];
  folder.write("tlgraph2.doc", mixed + "\x1a");
  const GraphTemplateFile mixed_one = read_graph_template(folder.path(), "TLGRAPH2.DOC");
  EXPECT_TRUE(mixed_one.complete());
  EXPECT_EQ(template_line(mixed_one.lines, 103), "L103");
}

}  // namespace
}  // namespace tal
