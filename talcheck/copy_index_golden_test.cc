// COPYINDEX.FIL of a small deck with two planted copiers: card 102001005
// copies 102001002 outright, 102001011 copies questions 8 to 27 of
// 102001008.
#include <gtest/gtest.h>

#include "common/text/numeric.h"
#include "common/files/text_file.h"
#include "common/parallel/worker_pool.h"
#include "talcheck/copy_index/copy_index.h"
#include "talcheck/copy_index/copy_index_report.h"
#include "talcheck/copy_index_stage.h"
#include "tests/planted_card_list.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

struct CopiersDeck {
  CardList cards;
  std::vector<int> places;
};

CopiersDeck copiers_deck() {
  const std::vector<std::string> lines = read_lines(tal::testing::source_path("tests/decks/talcheck_COPIERS.DOC"));
  const int last_column = static_cast<int>(rounded_value(lines[0].substr(3, 3))) + 10;
  const std::vector<std::string> answer_cards(lines.begin() + 2, lines.end());
  CopiersDeck deck{.cards = {.file_name = "COPIERS.DOC", .key_line = lines[0], .last_column = last_column, .lines = {}},
                   .places = screened_places(answer_cards, last_column - 10)};
  for (int place : deck.places) deck.cards.lines.push_back(answer_cards[static_cast<std::size_t>(place - 1)]);
  return deck;
}

TEST(CopyIndexFile, SmallDeckWithTwoCopiers) {
  const CopiersDeck deck = copiers_deck();
  const Responses responses = responses_of(deck.cards);
  const CopyIndex index = copy_index(responses);
  EXPECT_FALSE(index.computed);
  EXPECT_EQ(tal::testing::crlf(copy_index_report(index, deck.cards, responses, deck.places, tal::testing::kTestTime)),
            tal::testing::golden("talcheck_copiers_copyindex.fil"));
}

// A deck large enough for the index: 60 cards of 30 questions, one card
// copying another outright and one copying a 30-question stretch.
TEST(CopyIndexFile, DeckOfSixtyWithTwoCopiers) {
  const auto planted = tal::testing::planted_deck({.cards = 60, .items = 30, .copiers = 1, .near_copiers = 1, .seed = 5});
  const CardList cards = tal::testing::planted_card_list(planted, "SIXTY.DOC");
  std::vector<int> places(60);
  for (int n = 0; n < 60; ++n) places[static_cast<std::size_t>(n)] = n + 1;
  const Responses responses = responses_of(cards);
  const CopyIndex index = copy_index(responses);
  ASSERT_TRUE(index.computed);
  EXPECT_EQ(tal::testing::crlf(copy_index_report(index, cards, responses, places, tal::testing::kTestTime)),
            tal::testing::golden("talcheck_sixty_copyindex.fil"));
}

// The spreadsheet's records are made a run of pairs at a time on the
// workers: any number of them joins the same rows, ranked in order.
TEST(CopyIndexFile, SpreadsheetRowsAreTheSameOnAnyNumberOfWorkers) {
  const CopiersDeck deck = copiers_deck();
  const Responses responses = responses_of(deck.cards);
  CopyIndex index = copy_index(responses);
  // Runs of pairs, the last one short: the deck's pairs over and over,
  // each time with other figures.
  for (int k = 0; k < 1300; ++k) {
    CopyPair pair{.a = k % 13, .b = 13, .questions = 30, .matches = k % 31};
    pair.p = 1.0 / (k + 2);
    pair.cluster = k % 3;
    index.pairs.push_back(pair);
  }
  const std::string one = copy_index_csv(index, deck.cards, responses, deck.places).joined();
  std::size_t rank = 0;
  for (std::size_t at = one.find('\n'); at + 1 < one.size(); at = one.find('\n', at + 1)) {
    ASSERT_EQ(one.substr(at + 1, one.find(',', at) - at - 1), std::to_string(++rank)) << "row " << rank;
  }
  EXPECT_EQ(rank, index.pairs.size());
  for (const int threads : {2, 4}) {
    WorkerPool pool(threads);
    EXPECT_TRUE(copy_index_csv(index, deck.cards, responses, deck.places, SliceWorkers(pool)).joined() == one)
        << threads << " workers";
  }
}

}  // namespace
}  // namespace tal::talcheck
