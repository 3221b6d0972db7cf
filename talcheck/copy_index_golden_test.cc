// COPYINDEX.FIL of a small deck with two planted copiers: card 102001005
// copies 102001002 outright, 102001011 copies questions 8 to 27 of
// 102001008.
#include <gtest/gtest.h>

#include <cctype>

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

// Whether the line shows a number that is a zero with a minus sign ("-0",
// "-0.00"); a minus after a digit (a date) is none.
bool shows_negative_zero(const std::string& line) {
  const auto digit = [&](std::size_t at) { return std::isdigit(static_cast<unsigned char>(line[at])) != 0; };
  for (std::size_t at = line.find('-'); at != std::string::npos; at = line.find('-', at + 1)) {
    if (at > 0 && digit(at - 1)) continue;
    const std::size_t end = line.find_first_not_of("0.", at + 1);
    if (at + 1 < line.size() && line[at + 1] == '0' && (end == std::string::npos || !digit(end))) return true;
  }
  return false;
}

// An index made over no pairs, its figures at zero from below: the report
// prints every one without a sign, "pairs compared 0" among them.
TEST(CopyIndexFile, FiguresAtZeroPrintWithoutASign) {
  const CopiersDeck deck = copiers_deck();
  const Responses responses = responses_of(deck.cards);
  CopyIndex index = copy_index(responses);
  index.computed = true;
  index.compared = -0.0;
  index.log_likelihood = -0.01;
  index.misfit = -0.00001;
  index.measured_centre = -0.001;
  index.null_centre = -0.004;
  const std::vector<std::string> lines =
      copy_index_report(index, deck.cards, responses, deck.places, tal::testing::kTestTime);
  EXPECT_TRUE(shows_negative_zero("  p values read with spread 1.000 and centre -0.00, as the deck's tail chose"));
  EXPECT_FALSE(shows_negative_zero("  14:05:09  03-07-1994 z -0.01 ----"));
  bool compared = false;
  for (const std::string& line : lines) {
    EXPECT_FALSE(shows_negative_zero(line)) << line;
    compared = compared || line.find(", pairs compared 0") != std::string::npos;
  }
  EXPECT_TRUE(compared);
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
