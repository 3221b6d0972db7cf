// SIMILAR.FIL and BARGRAPH.FIL of a small deck with two planted copiers
// of card 102001005 (one outright, one with two answers changed), in both
// search orders, and SIMILAR.FIL read back to the pairs it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/contest/deck.h"
#include "talcheck/bar_graph/bar_graph.h"
#include "talcheck/bar_graph/converted_answers.h"
#include "talcheck/cards/mark_planes.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/search_order.h"
#include "talcheck/confirmation/similar_file.h"
#include "talcheck/similarity/similarity_report.h"
#include "talcheck/similarity/similarity_scan.h"
#include "talcheck/talcheck.h"
#include "tests/similar_file_read_back.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::crlf;
using tal::testing::DialogueRun;
using tal::testing::golden;
using tal::testing::kTestTime;
using tal::testing::similar_file_contents;
using tal::testing::SimilarFileContents;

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

TEST(SimilarAndBarGraphFiles, LowerCaseMarksLeaveOnlyPrintableBytesInTheBarGraph) {
  tal::testing::TestFolder folder;
  folder.copy_in("data/TLLOWER.DOC", "TLLOWER.DOC");
  // Default order and limits, one continue prompt, the bar graph plotted,
  // then stop there.
  DialogueRun d(folder, {"TLLOWER.DOC", "", "", "", "", "", "", "", "", "", "B"});
  ASSERT_TRUE(d.run(&talcheck::run)) << d.console.transcript();
  const std::string file = folder.read(kBarGraphFile);
  for (std::size_t at = 0; at < file.size(); ++at) {
    const auto byte = static_cast<unsigned char>(file[at]);
    const bool line_end = file.compare(at, 2, "\r\n") == 0 || (at > 0 && file.compare(at - 1, 2, "\r\n") == 0);
    EXPECT_TRUE((byte >= 32 && byte <= 126) || line_end) << "byte " << int{byte} << " at " << at;
  }
  // Question 1 (key A) holds two blanks, wrong marks a, a and e (each "?"),
  // four right A and three wrong D; then two blanks and the plain integer.
  const std::vector<std::string> lines = split_lines(file);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[2], "--???AAAAddd   1 ");
}

}  // namespace
}  // namespace tal::talcheck
