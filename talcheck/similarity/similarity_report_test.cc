/*
 * Holds the listing's text and its run state to fixed expectations. The limits line and a pair's
 * line are compared as whole strings, and the pair's line is also read back through the
 * confirmation stage's own reader. One listing then takes a sequence of pairs, as its separators
 * and prompts depend on the pairs before.
 */
#include "talcheck/similarity/similarity_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talcheck/confirmation/similar_file.h"
#include "tests/test_folder.h"

namespace tal::talcheck {
namespace {

using tal::testing::kTestTime;

TEST(SimilarityReport, LimitsLineWritesEachLimitWithItsSignPosition) {
  EXPECT_EQ(similarity_limits_line("TLSAMPLE.DOC", {}, kTestTime),
            "           TLSAMPLE.DOC  LIMITS: 80 - 90%  10  14:05:09  03-07-1994");
  // The minus takes the column left blank before 80, so -5 follows the colon directly.
  EXPECT_EQ(similarity_limits_line("A.DOC", {.gross = -5, .net = 100, .minimum_answers = 3}, kTestTime),
            "           A.DOC  LIMITS:-5 - 100%  3  14:05:09  03-07-1994");
}

TEST(SimilarityReport, WideCardNumbersKeepTheIdFieldsWhereTheyAreReadBack) {
  CardList cards{.file_name = "BIG.DOC", .key_line = "555020000 ", .last_column = 30, .lines = {}};
  for (int n = 1; n <= 1234; ++n) cards.lines.push_back("00100" + std::to_string(1000 + n) + " ABCDE");
  // Of the 20 questions, 15 are blank on both cards and 5 carry the same mark: gross is 20 / 20
  // and net 5 / 5.
  const SimilarPair pair{.card_a = 999, .card_b = 1234, .counts = {15, 0, 0, 0, 5}};
  const std::string line = similarity_line(cards, pair);
  // A number too wide for its field takes a "%" and pushes the rest right.
  EXPECT_EQ(line, "001001999  001002234  999  %1234    0     15      5      5      5    100    100");
  // The ID fields stand before the card numbers, so the shift cannot move them.
  const IdPair ids = similarity_line_ids(line);
  EXPECT_EQ(ids.first, "001001999");
  EXPECT_EQ(ids.second, "001002234");
}

TEST(SimilarityReport, GroupsStartWhereCardAsIdFieldChangesAndEveryTenthPairAsks) {
  // Cards 1 and 2 share an ID field, so their pairs form one group.
  const CardList cards{.file_name = "G.DOC",
                       .key_line = "555005000 ",
                       .last_column = 15,
                       .lines = {"001001001 ABCDE", "001001001 ABCDE", "001001003 ABCDE", "001001004 ABCDE"}};
  SimilarityListing listing;
  const auto lines_of = [&](int a, int b) {
    return listing.lines(cards, {.card_a = a, .card_b = b, .counts = {}}).size();
  };
  EXPECT_EQ(lines_of(1, 3), 2u);  // the separator before the first pair
  EXPECT_EQ(lines_of(1, 4), 1u);
  EXPECT_EQ(lines_of(2, 3), 1u);
  EXPECT_EQ(lines_of(3, 4), 2u);
  EXPECT_EQ(listing.reported(), 4);
  // Four pairs are already counted, so the loop variable equals reported() after each call.
  for (int pair = 5; pair <= 21; ++pair) {
    lines_of(3, 4);
    EXPECT_EQ(listing.continue_prompt_due(), pair == 10 || pair == 20) << pair;
  }
}

}  // namespace
}  // namespace tal::talcheck
