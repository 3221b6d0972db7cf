// SIMILAR.FIL and BARGRAPH.FIL of a small deck with two planted copiers
// of card 102001005 (one outright, one with two answers changed), in both
// search orders, and SIMILAR.FIL read back to the pairs it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/deck.h"
#include "talcheck/bar_graph.h"
#include "talcheck/converted_answers.h"
#include "talcheck/mark_planes.h"
#include "talcheck/pair_lookup.h"
#include "talcheck/search_order.h"
#include "talcheck/similar_file.h"
#include "talcheck/similarity_report.h"
#include "talcheck/similarity_scan.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::crlf;
using tal::testing::golden;
using tal::testing::kTestTime;

CardList small_deck(SearchOrder order) {
  const std::vector<std::string> lines =
      deck_lines(tal::testing::read_file(tal::testing::source_path("tests/decks/talcheck_SMALL.DOC")));
  CardList cards{.file_name = "TALCHECK.DOC",
                 .key_line = lines[0],
                 .last_column = last_column_of_key(lines[0]),
                 .lines = std::vector<std::string>(lines.begin() + 2, lines.end())};
  sort_by_id_field(cards, order);
  return cards;
}

std::vector<std::string> similar_file_lines(const CardList& cards, const SimilarityLimits& limits) {
  std::vector<std::string> file = similarity_heading(cards.file_name, limits, kTestTime);
  SimilarityListing listing;
  for (const SimilarPair& pair : similar_pairs(MarkPlanes(cards), limits)) {
    for (const std::string& line : listing.lines(cards, pair)) file.push_back(line);
  }
  for (const std::string& line : similarity_closing()) file.push_back(line);
  return file;
}

TEST(SimilarAndBarGraphFiles, NormalAndReverseOrder) {
  const struct {
    SearchOrder order;
    const char* similar;
  } runs[] = {{SearchOrder::kNormal, "talcheck_small_similar.fil"},
              {SearchOrder::kReverse, "talcheck_small_similar_reverse.fil"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.similar);
    const CardList cards = small_deck(run.order);
    const std::vector<std::string> similar = similar_file_lines(cards, {});
    EXPECT_EQ(crlf(similar), golden(run.similar));
    // The bar graph sorts each question's marks, so it is the same in
    // either order.
    const std::vector<std::string> bars =
        bar_graph_lines(cards.file_name, kTestTime, converted_answers(cards), cards.item_count());
    EXPECT_EQ(crlf(bars), golden("talcheck_small_bargraph.fil"));

    // Read back, every similarity line names its own pair of cards.
    const SimilarFileContents contents = similar_file_contents(similar);
    EXPECT_EQ(contents.heading, std::vector<std::string>(similar.begin(), similar.begin() + 10));
    const std::vector<SimilarPair> pairs = similar_pairs(MarkPlanes(cards), {});
    ASSERT_EQ(contents.similarity_lines.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      const IdPair ids = similarity_line_ids(contents.similarity_lines[i]);
      const PairMatch match = find_pair(cards, ids.first, ids.second);
      EXPECT_EQ(match.card, pairs[i].card_a);
      EXPECT_EQ(match.partner, pairs[i].card_b);
    }
  }
}

TEST(SimilarAndBarGraphFiles, NoPairReportedLeavesElevenLines) {
  const CardList cards = small_deck(SearchOrder::kNormal);
  const std::vector<std::string> similar = similar_file_lines(cards, {.gross = 100, .net = 100, .minimum_answers = 20});
  ASSERT_EQ(similar.size(), 11u);
  EXPECT_EQ(similar[9], "");
  EXPECT_TRUE(similar_file_contents(similar).similarity_lines.empty());
}

}  // namespace
}  // namespace tal::talcheck
