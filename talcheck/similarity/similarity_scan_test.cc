/*
 * Compares the threaded scan with a plain double loop over the same planted cards, then uses the
 * scan's own full result as the yardstick for the listener tests. Those check that calls arrive in
 * listing order, that a false reply ends the scan at exactly that pair, and that each text stays
 * with its pair. The loose limits make enough pairs reported for a stop to fall well inside the
 * listing.
 */
#include "talcheck/similarity/similarity_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"

namespace tal::talcheck {
namespace {

CardList planted_cards(int count, unsigned seed) {
  return tal::testing::planted_card_list(
      tal::testing::planted_deck({.cards = count, .items = 100, .copiers = 8, .near_copiers = 8, .seed = seed}));
}

// The pair loop as first written: every pair in order, counted question by
// question; one pass serves several sets of limits.
std::vector<std::vector<SimilarPair>> reference_pairs(const CardList& cards,
                                                      const std::vector<SimilarityLimits>& limits) {
  std::vector<std::string> marks;  // each card's questions, blanks beyond its line
  for (int n = 1; n <= cards.card_count(); ++n) {
    std::string questions;
    for (int j = 1; j <= cards.item_count(); ++j) questions += cards.mark(n, j);
    marks.push_back(questions);
  }
  std::vector<std::vector<SimilarPair>> pairs(limits.size());
  for (int a = 1; a < cards.card_count(); ++a) {
    for (int b = a + 1; b <= cards.card_count(); ++b) {
      PairCounts counts;
      const std::string& qa = marks[static_cast<std::size_t>(a - 1)];
      const std::string& qb = marks[static_cast<std::size_t>(b - 1)];
      for (std::size_t j = 0; j < qa.size(); ++j) {
        // Both blank has to be tested first, as the next two tests look at one card only: a blank
        // against B then counts as only_b, and A against a blank as only_a.
        if (qa[j] == ' ' && qb[j] == ' ') ++counts.both_blank;
        else if (qb[j] == ' ') ++counts.only_a;
        else if (qa[j] == ' ') ++counts.only_b;
        else if (qa[j] != qb[j]) ++counts.different;
        else ++counts.same;
      }
      // The counts do not depend on the limits, so each set is tested on the same counts and fills
      // its own list.
      for (std::size_t l = 0; l < limits.size(); ++l) {
        if (is_reported(counts, limits[l], cards.item_count())) pairs[l].push_back({a, b, counts});
      }
    }
  }
  return pairs;
}

TEST(SimilarityScan, ReportsTheSamePairsInOrderOnAnyNumberOfThreads) {
  // More than a million pairs, so the scan runs in more than one block;
  // the loose limits report thousands of them.
  const CardList cards = planted_cards(1500, 5);
  const MarkPlanes planes(cards);
  const std::vector<SimilarityLimits> limits{SimilarityLimits{}, SimilarityLimits{40, 40, 10}};
  const std::vector<std::vector<SimilarPair>> expected = reference_pairs(cards, limits);
  for (std::size_t l = 0; l < limits.size(); ++l) {
    ASSERT_FALSE(expected[l].empty());
    EXPECT_EQ(similar_pairs(planes, limits[l], 1), expected[l]);
    // 1500 cards make 1,124,250 pairs, enough for 17 workers at 65,536 pairs each, so the deck's
    // size does not cut 2 or 6 threads down. Zero takes every processor.
    for (int threads : {2, 6, 0}) EXPECT_EQ(similar_pairs(planes, limits[l], threads), expected[l]) << threads;
  }
}

TEST(SimilarityScan, ListenerHearsEachCardABeforeItsPairsAndCanStop) {
  const CardList cards = planted_cards(1200, 5);
  const MarkPlanes planes(cards);
  const SimilarityLimits loose{40, 40, 10};
  const std::vector<SimilarPair> all = similar_pairs(planes, loose);
  ASSERT_GT(all.size(), 30u);

  std::vector<int> cards_a;
  std::vector<SimilarPair> heard;
  const auto card_a = [&](int a) {
    cards_a.push_back(a);
    return true;
  };
  const auto pair = [&](const SimilarPair& found) {
    // Card A must have been announced already, or back() would read an empty or outdated list.
    EXPECT_EQ(found.card_a, cards_a.back());
    heard.push_back(found);
    return heard.size() < 25;  // the operator resets after the 25th
  };
  const bool finished = scan_similar_pairs(planes, loose, {.card_a = card_a, .pair = pair});
  EXPECT_FALSE(finished);
  EXPECT_EQ(heard, std::vector<SimilarPair>(all.begin(), all.begin() + 25));
  // Cards A come as 1, 2, 3 and so on without gaps, so a card with no reported pair is announced
  // too.
  for (std::size_t i = 0; i < cards_a.size(); ++i) ASSERT_EQ(cards_a[i], static_cast<int>(i) + 1);

  int progress = 0;
  EXPECT_TRUE(scan_similar_pairs(planes, loose, {.card_a = [&](int) { return ++progress, true; }, .pair = {}}));
  // The last of the 1200 cards has no later card B and is never a card A.
  EXPECT_EQ(progress, 1199);
}

// A text that tells the pairs apart, of a length that varies with the pair.
void describe_pair(const SimilarPair& pair, std::string& text) {
  // The text is appended, not assigned, because the scan gathers the texts of a whole stretch in
  // one string and cuts them apart by their end positions.
  text += std::to_string(pair.card_a) + "-" + std::to_string(pair.card_b);
  // With 45 same marks the text gets 45 % 7 = 3 plus signs; uneven lengths make a wrongly placed
  // cut show up.
  text.append(static_cast<std::size_t>(pair.counts.same % 7), '+');
}

TEST(SimilarityScan, DescribedPairsComeInOrderWithTheirOwnTextsOnAnyNumberOfThreads) {
  const CardList cards = planted_cards(1500, 7);
  const MarkPlanes planes(cards);
  const SimilarityLimits loose{40, 40, 10};
  const std::vector<SimilarPair> all = similar_pairs(planes, loose, 1);
  ASSERT_GT(all.size(), 1000u);
  std::vector<std::string> expected;
  for (const SimilarPair& pair : all) describe_pair(pair, expected.emplace_back());
  // All pairs, and a stop after the 700th, which the pairs after it never
  // reach.
  for (const std::size_t stop : {all.size(), std::size_t{700}}) {
    for (const int threads : {1, 2, 7}) {
      std::vector<SimilarPair> heard;
      std::vector<std::string> texts;
      int cards_a = 0;
      const bool finished = scan_described_pairs(
          planes, loose,
          {.card_a = [&](int) { return ++cards_a, true; },
           .describe = describe_pair,
           .pair =
               [&](const SimilarPair& pair, std::string_view text) {
                 heard.push_back(pair);
                 // The view points into a buffer the scan reuses and frees, so the text is copied
                 // to outlive the call.
                 texts.emplace_back(text);
                 // In the full run the last pair must also return true; heard.size() < stop alone
                 // would be false there and report the scan as stopped.
                 return stop == all.size() || heard.size() < stop;
               }},
          threads);
      EXPECT_EQ(finished, stop == all.size()) << threads;
      EXPECT_EQ(heard, std::vector<SimilarPair>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(stop)));
      EXPECT_EQ(texts, std::vector<std::string>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(stop)));
      // A stopped scan announces cards A only as far as it got, so the count is fixed for the full
      // run alone.
      if (stop == all.size()) {
        EXPECT_EQ(cards_a, 1499) << threads;
      }
    }
  }
}

// With no card A below the card count the loop never starts, and the scan still counts as
// finished.
TEST(SimilarityScan, FewerThanTwoCardsHaveNoPairs) {
  for (int count : {0, 1}) {
    const CardList cards = planted_cards(count, 1);
    int heard = 0;
    EXPECT_TRUE(scan_similar_pairs(MarkPlanes(cards), {}, {.card_a = [&](int) { return ++heard, true; }, .pair = {}}));
    EXPECT_EQ(heard, 0);
  }
}

}  // namespace
}  // namespace tal::talcheck
