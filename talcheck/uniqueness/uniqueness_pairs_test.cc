#include "talcheck/uniqueness/uniqueness_pairs.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/planted_card_list.h"
#include "tests/planted_deck.h"
#include "tests/uniqueness_reference.h"

namespace tal::talcheck {
namespace {

// Cards of 20 questions with the given answers, ID fields 001001001 ...
CardList twenty_questions(const std::vector<std::string>& answers) {
  CardList cards{.file_name = "T.DOC", .key_line = "555020000 ABCDEABCDEABCDEABCDE", .last_column = 30, .lines = {}};
  for (std::size_t n = 0; n < answers.size(); ++n) {
    char id[32];
    std::snprintf(id, sizeof id, "001001%03d ", static_cast<int>(n + 1));
    cards.lines.push_back(id + answers[n]);
  }
  return cards;
}

// The index and the pair loop on one pool of `threads` workers (0: one per
// processor the test may run on).
UniquenessTotals fast(const CardList& cards, UniquenessLimits limits = {}, int threads = 1) {
  const AnswerCodes codes(cards);
  WorkerPool pool(threads);
  const RunIndex index(codes, pool);
  return uniqueness_pairs(codes, index, limits, pool);
}

void expect_same(const UniquenessTotals& got, const UniquenessTotals& want) {
  EXPECT_EQ(got.hi, want.hi);
  EXPECT_EQ(got.lo, want.lo);
  EXPECT_EQ(got.count, want.count);
  // Bit for bit: the sums are added in the same order.
  EXPECT_EQ(got.sum, want.sum);
  EXPECT_EQ(got.sum_of_squares, want.sum_of_squares);
  ASSERT_EQ(got.ranking.size(), want.ranking.size());
  for (std::size_t i = 0; i < want.ranking.size(); ++i) {
    EXPECT_EQ(got.ranking[i].card, want.ranking[i].card);
    EXPECT_EQ(got.ranking[i].partner, want.ranking[i].partner) << "row " << i + 1;
    EXPECT_EQ(got.ranking[i].value, want.ranking[i].value) << "row " << i + 1;
  }
}

// Cards 1, 2 and 3 give the same answers on questions 4 to 9 and agree on
// no other run of three; no other pair agrees on a run of three.
const std::vector<std::string> kThreeShareSix{
    "  ABDACEBACC D ECBDC", "DBBBDACEBBDACA DABE ", "B CBDACEBCEBBCCAA E ", "CDEE ABC   ECCE BDED",
    "BDCEC BCE B AEDCDBCB", "A  BEDE BECDEBBB DCC", "DBA B  CAABDCDABAAEA", "B AD E EDC CAE BABDB",
    "DDDBBBCDEEDBD CCDEAB", "AAAADCDECBDB BAADB E"};

TEST(UniquenessPairs, RunOfSixSharedByThreeCardsIsWorthFortyTwo) {
  const UniquenessTotals totals = fast(twenty_questions(kThreeShareSix));
  // Pairs (1,2), (1,3) and (2,3) each have the one rare set: (10 - 3) x 6.
  EXPECT_EQ(totals.count, 3);
  EXPECT_EQ(totals.sum, 126.0f);
  EXPECT_EQ(totals.hi, 42);
  EXPECT_EQ(totals.lo, 42);
  // Card 1's tie: partner 2 came first and stays entry 1; card 3 as entry
  // 2 takes card 1 as its partner.
  EXPECT_EQ(totals.ranking[0].partner, 2);
  EXPECT_EQ(totals.ranking[0].value, 42);
  EXPECT_EQ(totals.ranking[1].partner, 3);
  EXPECT_EQ(totals.ranking[2].partner, 1);
}

TEST(UniquenessPairs, RunGivenBySixCardsIsNotRare) {
  std::vector<std::string> answers = kThreeShareSix;
  // Three more cards give the six answers, each closed off by its own marks.
  answers[3] = "ABDBDACEBDDCD EAEBB ";
  answers[4] = "CAEBDACEBEAEECACEECE";
  answers[5] = "CC BDACEB BBEDEDBBEA";
  const UniquenessTotals totals = fast(twenty_questions(answers));
  EXPECT_EQ(totals.count, 0);
  EXPECT_EQ(totals.hi, 0);
  EXPECT_EQ(totals.lo, 4000);
  for (const RankingRow& row : totals.ranking) EXPECT_EQ(row.value, 0);
}

TEST(UniquenessPairs, LoFollowsTheRunningValueAfterEachRareSet) {
  // Cards 1 and 2 share a run of 3 (questions 2-4) and a run of 5
  // (questions 11-15) that no other card gives: 10 x 3, then 10 x 5.
  const UniquenessTotals totals = fast(twenty_questions(
      {"ACEBA CBAADDCABAEABC", "BCEBBCCEBBDDCABBADEC", "AED EEBEBDCDECBD DAC", "CECAA EA BAB BCCACDD",
       "ECB CCDDDCBCCDECCCE ", "CCABEADBEECBDEBA EB ", "EBBCCAAEECBD EEBDCAE", "CDDCCEC EA ADDBEBABD",
       "DDCEBAE EE EEB A  DD", "BE   BCA  CADBB D DA", "BDDD A CDBAABACAA CC", "DCDECACDDBBBDABDCEEC"}));
  EXPECT_EQ(totals.count, 1);
  EXPECT_EQ(totals.ranking[0].value, 80);
  EXPECT_EQ(totals.hi, 80);
  EXPECT_EQ(totals.lo, 30);
}

TEST(UniquenessPairs, BlanksAgreeWithBlanksAndShortRunsNeverCount) {
  // Cards 1 and 2 leave questions 1-6 blank; 3 and 4 share only "AB".
  const UniquenessTotals totals = fast(twenty_questions(
      {"      ABCDEABCDEABCD", "      BCDEABCDEABCDE", "ABCDEEDCBAEDCBAEDCBA", "ABEDCCBAEDDCBAEDCBAE"}));
  EXPECT_EQ(totals.count, 1);
  EXPECT_EQ(totals.ranking[0].partner, 2);
  EXPECT_EQ(totals.ranking[0].value, (4 - 2) * 6);
}

TEST(UniquenessPairs, NoPairBelowTwoCards) {
  for (int n : {0, 1}) {
    const UniquenessTotals totals = fast(tal::testing::random_cards(n, 20, "AB", 3));
    EXPECT_EQ(totals.count, 0);
    EXPECT_EQ(totals.ranking.size(), static_cast<std::size_t>(n));
  }
}

struct RandomCase {
  int cards, questions;
  const char* marks;
  UniquenessLimits limits;
};

TEST(UniquenessPairs, FastCountsEqualTheStraightforwardOnes) {
  const RandomCase cases[] = {
      {40, 20, "AB ", {3, 5}},       {60, 64, "ABC", {3, 5}},      {60, 65, "ABCDE ", {2, 3}},
      {80, 100, "AB", {1, 1}},       {80, 100, "AB", {1, 50}},     {30, 7, "A ", {1, 2}},
      {50, 130, "ABCDE a1", {4, 5}}, {25, 30, "AB", {-2, 40}},     {120, 100, "ABCDE ", {3, 5}},
      {520, 100, "ABCDE ", {3, 5}},  {600, 40, "ABC", {2, 8}},
  };
  unsigned seed = 7;
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cards << " cards, " << c.questions << " questions, limits "
                                    << c.limits.min_set_length << "/" << c.limits.max_set_count);
    const CardList cards = tal::testing::random_cards(c.cards, c.questions, c.marks, seed++);
    const UniquenessTotals want = tal::testing::straightforward_uniqueness(cards, c.limits);
    expect_same(fast(cards, c.limits, 1), want);
    expect_same(fast(cards, c.limits, 4), want);
  }
}

TEST(UniquenessPairs, PlantedDeckAboveFiveHundredCardsWithEveryThreadCount) {
  const CardList cards = tal::testing::planted_card_list(tal::testing::planted_deck({.cards = 540, .items = 100}));
  const UniquenessTotals want = tal::testing::straightforward_uniqueness(cards, {});
  for (int threads : {1, 2, 3, 0}) expect_same(fast(cards, {}, threads), want);
}

TEST(UniquenessPairs, CountGoesBeyondSixteenBits) {
  // Questions 1-9 hold the bits of the card's number, 10-20 are all "A".
  // With every run rare, a pair has a value unless its only run is 10-20,
  // which all 300 cards give: the 44 pairs whose numbers differ in all
  // nine bits. 44,806 of the 44,850 pairs remain.
  std::vector<std::string> answers;
  for (int n = 0; n < 300; ++n) {
    std::string marks(20, 'A');
    for (int j = 0; j < 9; ++j) marks[static_cast<std::size_t>(j)] = (n >> j & 1) ? 'B' : 'A';
    answers.push_back(marks);
  }
  const CardList cards = twenty_questions(answers);
  EXPECT_EQ(fast(cards, {1, 300}, 1).count, 44806);
  EXPECT_EQ(fast(cards, {1, 300}, 4).count, 44806);
}

}  // namespace
}  // namespace tal::talcheck
