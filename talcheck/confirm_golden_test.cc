// CONFIRM.FIL's uniqueness part for a small deck with two planted copiers:
// card 102001005 copies 102001002 outright, 102001011 copies questions 8
// to 27 of 102001008.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "common/text/numeric.h"
#include "common/contest/ordering_sort.h"
#include "common/files/text_file.h"
#include "talcheck/bar_graph/converted_answers.h"
#include "talcheck/paired/paired_report.h"
#include "talcheck/uniqueness_analysis.h"
#include "talcheck/uniqueness/uniqueness_report.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

// The deck as the verification program holds it after the Normal sort.
CardList copiers_deck() {
  const std::vector<std::string> lines =
      read_lines(tal::testing::source_path("tests/decks/talcheck_COPIERS.DOC"));
  CardList cards{.file_name = "COPIERS.DOC",
                 .key_line = lines[0],
                 .last_column = static_cast<int>(rounded_value(lines[0].substr(3, 3))) + 10,
                 .lines = {lines.begin() + 2, lines.end()}};
  const auto id = [&cards](int slot) { return cards.lines[static_cast<std::size_t>(slot - 1)].substr(0, 9); };
  ordering_sort(
      cards.card_count(), [&](int i, int j) { return id(i) > id(j); },
      [&](int i, int j) { std::swap(cards.lines[static_cast<std::size_t>(i - 1)], cards.lines[static_cast<std::size_t>(j - 1)]); });
  return cards;
}

TEST(ConfirmFile, UniquenessPartOfADeckWithTwoCopiers) {
  const CardList cards = copiers_deck();
  const std::vector<std::string> converted = converted_answers(cards);
  const MarkDistribution marks(cards);
  const UniquenessAnalysis analysis(cards, UniquenessLimits{});
  const UniquenessFindings findings = analysis.findings(cards, converted, marks);
  const UniquenessStatistics& statistics = analysis.statistics();

  std::vector<std::string> file = uniqueness_heading(statistics);
  for (std::string& line : ranking_heading()) file.push_back(std::move(line));
  const int listed = std::min(cards.card_count(), 15);
  for (int r = 1; r <= listed; ++r) file.push_back(ranking_line(r, listed_row(analysis.ranking(), r), cards, statistics));
  // The outright copy is "Highly Unlikely"; the near-copy ranks next. Two
  // reports, as when the operator asks for 2 at the number of reports.
  EXPECT_EQ(worded_rows(analysis.ranking(), listed, statistics), 1);
  ASSERT_EQ(listed_row(analysis.ranking(), 1).partner, 7);
  ASSERT_EQ(listed_row(analysis.ranking(), 2).partner, 9);
  const int reports = 2;
  for (int r = 1; r <= reports; ++r) {
    const RankingRow row = listed_row(analysis.ranking(), r);
    const PairedReportLines lines = paired_report(
        findings, {.card = row.card, .partner = row.partner, .value = row.value, .report_number = r},
        tal::testing::kTestTime);
    file.insert(file.end(), lines.file.begin(), lines.file.end());
  }
  EXPECT_EQ(tal::testing::crlf(file), tal::testing::golden("talcheck_copiers_confirm.fil"));
}

}  // namespace
}  // namespace tal::talcheck
