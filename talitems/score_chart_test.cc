// SCORES.SVG as the item analysis program's run writes it with the
// histogram block.
#include "talitems/score_chart.h"

#include <gtest/gtest.h>

#include <map>

#include "common/files/text_file.h"
#include "talitems/talitems.h"
#include "tests/test_folder.h"
#include "tests/xml_check.h"

namespace tal::talitems {
namespace {

using tal::testing::DialogueRun;
using tal::testing::parse_xml;
using tal::testing::TestFolder;
using tal::testing::XmlElement;

// Cards per score of the histogram rows that have cards.
std::map<int, int> histogram_cards(const std::string& print) {
  const std::vector<std::string> lines = split_lines(print);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "FREQ  SCORE  HISTOGRAM") ++at;
  std::map<int, int> cards;
  for (++at; at < lines.size() && !lines[at].empty(); ++at) {
    const int frequency = std::stoi(lines[at].substr(0, 3));
    if (frequency > 0) cards[std::stoi(lines[at].substr(7, 3))] = frequency;
  }
  return cards;
}

TEST(ScoresSvg, PracticeDeckHasABarForEveryOccupiedHistogramRow) {
  TestFolder folder;
  folder.copy_in("data/TLSAMPLE.DOC", "TLSAMPLE.DOC");
  // The analysis and the plot declined: the picture comes with the histogram.
  DialogueRun d(folder, {"1", "TLSAMPLE.DOC", "N", "N"});
  ASSERT_TRUE(d.run(&talitems::run));
  const std::map<int, int> expected = histogram_cards(folder.read("PRINT.FIL"));
  ASSERT_GT(expected.size(), 20u);

  const XmlElement root = parse_xml(folder.read(kScoreChartFile));
  EXPECT_EQ(root.name, "svg");
  std::map<int, int> drawn;
  for (const XmlElement* bar : root.with_class("rect", "bar")) {
    // The tooltip reads "<percent>%: <n> card(s)".
    ASSERT_EQ(bar->children.size(), 1u);
    const std::string& tip = bar->children[0].text;
    drawn[std::stoi(tip)] = std::stoi(tip.substr(tip.find(": ") + 2));
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(root.with_class("rect", "bar").size(), expected.size());
  EXPECT_EQ(root.with_class("text", "mean-label").at(0)->text, "mean 54.93");
  EXPECT_EQ(root.with_class("text", "title").at(0)->text, "Scores of TLSAMPLE.DOC");
}

}  // namespace
}  // namespace tal::talitems
