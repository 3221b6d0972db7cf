/*
 * Checks the printed report line by line on small handmade decks, and its sets and related cards
 * against reference computations on random ones. deck_of turns a key and answer strings into a
 * deck, Stage carries the deck's analysis and findings, and its report method adds a fixed time,
 * so a test states only the pair it wants. The tests of printed lines compare whole strings, so a
 * blank or a column out of place fails them. The random tests use fixed seeds and compare numbers,
 * never text.
 */
#include "talcheck/paired/paired_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

#include "common/contest/ordering_sort.h"
#include "talcheck/confirmation/pair_lookup.h"
#include "talcheck/paired/paired_sets.h"
#include "talcheck/uniqueness_analysis.h"
#include "talcheck/uniqueness/uniqueness_report.h"
#include "tests/paired_stage.h"
#include "tests/uniqueness_reference.h"

namespace tal::talcheck {
namespace {

// Fixed, since the clock and date are printed in the report's seventh line and the expected text
// holds them.
const DateTime kAt{1994, 3, 7, 14, 5, 9};

// A deck with everything its paired reports read, and its report.
struct Stage : tal::testing::PairedStage {
  using PairedStage::PairedStage;
  PairedReportLines report(PairedRequest request) const { return paired_report(findings(), request, kAt); }
};

// An identifier fills columns 1 to 9 and a blank column 10, so question j stands in column j + 10
// and the last column is 10 plus the key's length, 15 for a key of 5. The key line is laid out the
// same way.
CardList deck_of(const std::string& key, const std::vector<std::string>& answers) {
  CardList cards{.file_name = "T.DOC", .key_line = "555000000 " + key,
                 .last_column = 10 + static_cast<int>(key.size()), .lines = {}};
  for (std::size_t n = 0; n < answers.size(); ++n) {
    char id[32];
    // Card 8 gets 001001008: the first three digits go round from 1 to 7, the last three are the
    // card's number. Up to 999 cards keep the ten characters the columns need.
    std::snprintf(id, sizeof id, "%03d001%03d ", static_cast<int>(n % 7 + 1), static_cast<int>(n + 1));
    cards.lines.push_back(id + answers[n]);
  }
  return cards;
}

TEST(PairedReport, RareMarkCodesCountTheCardsCarryingTheSharedMark) {
  // Cards 1 and 2 agree on questions 3 to 8 ("A", carried by 2, 2, 14, 25,
  // 3 and 2 cards), both mark "a" on 9 and differ on 1, 2 and 10.
  std::vector<std::string> answers(30, "BCCCBBBCBB");
  answers[0] = "ABAAAAAAaA";
  answers[1] = "BAAAAAAAaB";
  for (int n = 2; n < 14; ++n) answers[static_cast<std::size_t>(n)][4] = 'A';
  for (int n = 2; n < 25; ++n) answers[static_cast<std::size_t>(n)][5] = 'A';
  // Makes card 3 the third carrier on question 7. It agrees with the pair on questions 5 to 7 but
  // not on 3, 4 and 8, so it is no sharer of the whole set.
  answers[2][6] = 'A';
  const Stage stage(deck_of("ABCDEABCDE", answers), {});
  EXPECT_EQ(rare_mark_codes(stage.cards, stage.marks, 1, 2), "**22T 32**");
  const std::vector<PairedSet> sets =
      paired_sets(rare_mark_codes(stage.cards, stage.marks, 1, 2), stage.analysis.index(), {}, 1);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].start, 3);
  EXPECT_EQ(sets[0].length, 6);
  EXPECT_EQ(sets[0].sharers, 2);
  // 30 cards less 2 sharers, times 6 questions, is 168.
  EXPECT_EQ(sets[0].contribution, 28 * 6);
}

TEST(PairedReport, SetsPrintUnderTheirRulerColumnAndWrapWhenPassed) {
  // Sets of length 1 at questions 1 and 3: 1/2 at column 15, then column 17
  // is passed and the second goes to column 17 of the next line.
  const Stage stage(deck_of("ABCDE", {"ABCDE", "AACAA", "BBBBB"}), {1, 5});
  // Each set has one question and 2 sharers among 3 cards, so it contributes (3 - 2) x 1 = 1, and
  // cards 1 and 2 are listed with 2. The 40 is not computed: the report prints the value the
  // request gives.
  const PairedReportLines lines = stage.report({.card = 1, .partner = 2, .value = 40, .report_number = 1});
  const std::vector<std::string> want{
      "",
      "",
      "",
      "",
      "                        PAIRED ANSWER SHEET UNIQUENESS",
      "",
      "      T.DOC   LENGTH> 0   COUNT< 6   14:05:09  03-07-1994  # 1 ",
      statistics_line(stage.analysis.statistics()),
      "",
      "Questions:    1...5...10....5...20....5...30....5...40....5...50",
      "001001001   1 ABCDE  40 ",
      "002001002   2 AaCaa",
      "Rare Marks:  (2*2**)",
      "Length/Count: 1/2",
      "                1/2",
      "",
      "                      Cards related to the pair of cards.",
      "",
      "001001001   1 ABCDE  2 ",
      "002001002   2 AaCaa  2 ",
      "",
      "                     Cards related to --> one of the pair.",
      "",
      "003001003   3 bBbbb  1 --> 1 ",
  };
  // Card 2's row has no partner: it relates no card (not the key) to the pair.
  EXPECT_EQ(lines.file, want);
  EXPECT_EQ(lines.screen, want);
}

TEST(PairedReport, PartnerZeroShowsTheKeyAndRelatesNothing) {
  const Stage stage(deck_of("ABCDE", {"ABCDE", "BBCDE", "CCCCC", "DDDDD"}), {});
  const PairedReportLines lines = stage.report({.card = 3, .partner = 0, .value = 0, .report_number = 4});
  // Skips the ten lines that end with the question ruler.
  const std::vector<std::string> tail(lines.file.begin() + 10, lines.file.end());
  const std::vector<std::string> want{
      "003001003   3 ccCcc  0 ",
      " KEY ABCDE",
      "Rare Marks:  (*****)",
      "Length/Count:",
      "",
      "                      Cards related to the pair of cards.",
      "",
      "",
      "                     Cards related to --> one of the pair.",
      "",
  };
  // With codes of stars alone there is no set, so nothing follows Length/Count and even card 3 is
  // not listed as related to itself.
  EXPECT_EQ(tail, want);
}

TEST(PairedReport, RankingRowsNamingOneCardPointToIt) {
  // Cards 1 and 2 copy each other; 3 shares a stretch with 1, 4 with 2.
  const Stage stage(deck_of("ABCDEABCDEAB", {"ABCDEEDCBAAB", "ABCDEEDCBAAB", "ABCDEBBBBBBB", "CCCCCEDCBACC",
                                              "DDDDDDDDDDDD", "EEEEEEEEEEEE"}),
                    {});
  // By (N - sharers) x length, the 12 questions that only cards 1 and 2 share give (6 - 2) x 12 =
  // 48, and the stretches of 5 that card 3 or card 4 shares with both give (6 - 3) x 5 = 15.
  const std::vector<RankingRow>& ranking = stage.analysis.ranking();
  const int rank = pair_rank(ranking, 1, 2).rank;
  // Must hold before the rank is used to fetch a row of the ranking.
  ASSERT_GT(rank, 0);
  const PairedReportLines lines =
      stage.report({.card = 1, .partner = 2, .value = listed_row(ranking, rank).value, .report_number = rank});
  const std::vector<std::string> tail(lines.file.end() - 3, lines.file.end());
  // Rows (2, 3, 15), (3, 1, 15) and (4, 1, 15), after row (1, 2, 48) of the
  // pair itself: each names one card of the pair.
  const std::vector<std::string> want{"003001003   3 ABCDEbBbbbbB  15 --> 2 ", "003001003   3 ABCDEbBbbbbB  15 --> 1 ",
                                      "004001004   4 ccCccedCbacc  15 --> 1 "};
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(tail, want);
  EXPECT_EQ(lines.file[10], "001001001   1 ABCDEedCbaAB  48 ");
}

TEST(PairedReport, ScreenShowsFiftyQuestionsOfALongerTest) {
  for (int questions : {40, 60}) {
    SCOPED_TRACE(questions);
    std::string key, copy, other;
    for (int j = 0; j < questions; ++j) {
      key += static_cast<char>('A' + j % 5);
      copy += static_cast<char>('A' + (j * 7 / 3) % 5);
      other += static_cast<char>('A' + (j * 3 + 1) % 5);
    }
    // Cards 1 and 2 are alike throughout, so every question has a shared mark and the codes form a
    // single run.
    std::vector<std::string> answers{copy, copy, other, key};
    const Stage stage(deck_of(key, answers), {});
    const PairedReportLines lines = stage.report({.card = 1, .partner = 2, .value = 9, .report_number = 1});
    // The screen's lines are shortened but none is left out, so an index means the same line in
    // both forms.
    ASSERT_EQ(lines.file.size(), lines.screen.size());
    if (questions == 40) {
      EXPECT_EQ(lines.screen, lines.file);
      continue;
    }
    const std::string id = "001001001 ";
    EXPECT_EQ(lines.file[9], "Questions:    1...5...10....5...20....5...30....5...40....5...50....5...60....5...70....5...80....5...90....5..100");
    EXPECT_EQ(lines.screen[9], "Questions:    1...5...10....5...20....5...30....5...40....5...50 +");
    EXPECT_EQ(lines.file[10], id + stage.converted[1] + "  9 ");
    // The converted text has 4 characters before the answers, so 54 keeps 50 of them, and the +
    // marks the cut.
    EXPECT_EQ(lines.screen[10], id + stage.converted[1].substr(0, 54) + " + 9 ");
    EXPECT_EQ(lines.screen[11], "002001002 " + stage.converted[2].substr(0, 54) + " +");
    // 14 characters up to the opening bracket, 60 codes and the closing bracket; the screen keeps
    // 14 + 50 = 64 of them.
    EXPECT_EQ(lines.file[12].size(), 14u + 60u + 1u);
    EXPECT_EQ(lines.screen[12], lines.file[12].substr(0, 64) + " +)");
    // The one set covers all 60 questions and starts at question 1.
    EXPECT_EQ(lines.screen[13], "Length/Count: 60/2");
  }
}

TEST(PairedReport, SetsAndRelatedValuesEqualTheRescannedOnes) {
  struct Case {
    int cards, questions;
    const char* marks;
    UniquenessLimits limits;
  };
  // The last case allows one card per set. Two different cards that agree already make two
  // sharers, so such a pair must yield no set there.
  const Case cases[] = {{40, 20, "AB ", {3, 5}}, {520, 100, "ABCDE ", {3, 5}}, {60, 30, "AB", {1, 50}}, {50, 12, "A B", {1, 1}}};
  unsigned seed = 21;
  for (const Case& c : cases) {
    const CardList cards = tal::testing::random_cards(c.cards, c.questions, c.marks, seed++);
    const Stage stage(cards, c.limits);
    for (int pair = 0; pair < 20; ++pair) {
      // Cards run from 1 to N and partners from 0 to N: in the deck of 40, pair 0 takes card 1
      // with no partner and pair 3 takes card 22 with partner 39.
      const int card = 1 + pair * 7 % c.cards, partner = pair * 13 % (c.cards + 1);
      const std::string codes = rare_mark_codes(cards, stage.marks, card, partner);
      const std::vector<PairedSet> sets = paired_sets(codes, stage.analysis.index(), c.limits, card);
      const std::vector<PairedSet> want = tal::testing::rescanned_paired_sets(cards, codes, c.limits, card);
      // Stops the test before a shorter list could be indexed beyond its end.
      ASSERT_EQ(sets.size(), want.size());
      for (std::size_t i = 0; i < sets.size(); ++i) {
        EXPECT_EQ(sets[i].start, want[i].start);
        EXPECT_EQ(sets[i].sharers, want[i].sharers);
        EXPECT_EQ(sets[i].contribution, want[i].contribution);
      }
      const std::vector<std::int32_t> values = tal::testing::compared_related_values(cards, want, card);
      for (const RelatedCard& related : related_cards(sets, stage.analysis.index(), card)) {
        EXPECT_EQ(related.value, values[static_cast<std::size_t>(related.card - 1)]);
      }
    }
  }
}

TEST(PairedReport, RelatedCardsAreTheHeadOfTheOrderingSortOfAllCards) {
  // The whole deck ordered by the suite's sort, as the report reads it: the
  // cards up to the first value of 0, in the order the sort leaves ties.
  const auto whole_sort = [](const std::vector<std::int32_t>& values) {
    std::vector<RelatedCard> all;
    for (std::size_t x = 0; x < values.size(); ++x) all.push_back({static_cast<int>(x + 1), values[x]});
    const auto at = [&all](int i) -> RelatedCard& { return all[static_cast<std::size_t>(i - 1)]; };
    ordering_sort(
        static_cast<int>(all.size()), [&](int i, int j) { return at(i).value < at(j).value; },
        [&](int i, int j) { std::swap(at(i), at(j)); });
    std::vector<RelatedCard> leading;
    for (const RelatedCard& r : all) {
      // Cuts by place: a card above 0 that the sort left behind a 0 would not be listed either.
      if (r.value <= 0) break;
      leading.push_back(r);
    }
    return leading;
  };
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(random() % (round < 2000 ? 40 : 1200));
    // Few cards above 0 as in a report, or many; few distinct values, so ties are common.
    const unsigned above = round % 3 == 0 ? 2 : round % 3 == 1 ? 20 : 200;
    std::vector<std::int32_t> values(static_cast<std::size_t>(n), 0);
    for (std::int32_t& v : values) {
      if (random() % 1000 < above) v = static_cast<std::int32_t>(1 + random() % 4) * 30;
    }
    const std::vector<RelatedCard> want = whole_sort(values);
    std::vector<RelatedCard> given;
    for (std::size_t x = 0; x < values.size(); ++x) {
      // Cards of 0 are left out, as leading_related takes every card it is not given to be 0.
      if (values[x] > 0) given.push_back({static_cast<int>(x + 1), values[x]});
    }
    const std::vector<RelatedCard> got = leading_related(n, given);
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(got[i].card, want[i].card) << "round " << round << " place " << i;
      ASSERT_EQ(got[i].value, want[i].value) << "round " << round << " place " << i;
    }
  }
}

}  // namespace
}  // namespace tal::talcheck
