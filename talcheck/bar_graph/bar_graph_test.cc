#include "talcheck/bar_graph/bar_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::kTestTime;

TEST(BarGraph, QuestionLineGroupsBlanksRightAndWrongMarks) {
  // Question 1 (key B) of ten cards in card order: B, B, -, a, B, c, B, B, a, -.
  std::vector<std::string> converted{"KEY B"};
  for (const char mark : std::string("BB-aBcBBa-")) converted.push_back("  1 " + std::string(1, mark));
  EXPECT_EQ(bar_graph_question_line(converted, 1), "--BBBBBaac   1 ");
  // Marks beyond A to E fall where their codes put them.
  EXPECT_EQ(bar_graph_question_line({"KEY ", "  1 a", "  2 1", "  3 Y", "  4 \x81"}, 1), "1Ya\x81   1 ");
}

TEST(BarGraph, FirstLineStartsTimeAndDateAtTheNextPrintZones) {
  EXPECT_EQ(bar_graph_first_line("TLSAMPLE.DOC", kTestTime), "TLSAMPLE.DOC  14:05:09      03-07-1994");
  // A name that ends at column 14 leaves the cursor on a zone's first
  // column, so the time goes to the zone after it.
  EXPECT_EQ(bar_graph_first_line("ABCDEFGHIJKLMN", kTestTime), "ABCDEFGHIJKLMN              14:05:09      03-07-1994");
  EXPECT_EQ(bar_graph_first_line("", kTestTime), std::string(14, ' ') + "14:05:09      03-07-1994");
}

TEST(BarGraph, ScreenNumbers) {
  EXPECT_EQ(data_points(500, 100), 50000);
  EXPECT_EQ(data_points(10000, 100), 1000000);
  struct Case {
    int question, items, percent;
  };
  for (const Case c : {Case{1, 3, 33}, Case{2, 3, 67}, Case{1, 8, 13}, Case{1, 40, 3}, Case{100, 100, 100}}) {
    EXPECT_EQ(bar_graph_progress(c.question, c.items), c.percent) << c.question << "/" << c.items;
  }
}

}  // namespace
}  // namespace tal::talcheck
