/*
 * Checks the ranking order, the columns of a ranking line and the full report text on small decks
 * built in memory. DeckBuilder fills the deck's parallel vectors, and the ranking tests pass it
 * through order_by_score and ranking_lines as one chain. The report test calls winners_report
 * directly with made-up lines and statistics.
 */
#include "talveron/winners.h"

#include <gtest/gtest.h>

#include "common/text/card_text.h"
#include "common/text/numeric.h"

namespace tal::talveron {
namespace {

// A scored deck of cards "SSS00P TTT" with the given scores and counts.
struct DeckBuilder {
  AuditedDeck deck;

  // Adds one entry to each of the three vectors, which keeps their indexes in step, and returns
  // the builder for chaining. The score argument replaces any score in counts.
  DeckBuilder& card(const std::string& school, char part, int test, float score, CardScore counts = {}) {
    char id[16];
    // The school must have three characters for the test number to land in columns 7-9: "104", '1'
    // and 10 give "104001010 ".
    std::snprintf(id, sizeof id, "%s00%c%03d ", school.c_str(), part, test);
    deck.cards.push_back(id);
    deck.test_numbers.push_back(test);
    counts.score = score;
    deck.scores.push_back(counts);
    return *this;
  }
};

std::vector<int> ranked_tests(const std::vector<std::string>& lines) {
  std::vector<int> tests;
  // stoi skips the blanks that pad a short number, so "  6" reads as 6.
  for (const std::string& line : lines) tests.push_back(std::stoi(columns(line, 7, 9)));
  return tests;
}

TEST(TalveronWinners, EqualScoresGetConsecutiveRanksInTheOrderTheSortLeaves) {
  DeckBuilder b;
  b.deck.percent_factor = 10.0f;
  b.card("001", '1', 1, 60.0f).card("001", '1', 2, 50.0f).card("001", '1', 3, 50.0f);
  const std::vector<std::string> lines = ranking_lines(b.deck, order_by_score(b.deck));
  // The sort leaves 3, 2, 1 in ascending order (a stable sort would leave
  // 2, 3, 1), and the walk from the top meets test 2 before test 3.
  EXPECT_EQ(ranked_tests(lines), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(columns(lines[1], 1, 3), "  2");
  EXPECT_EQ(columns(lines[2], 1, 3), "  3");

  // Tests 3, 4 and 6 share 70 and come out as 6, 3, 4, neither deck order nor its reverse. Another
  // sort, though correct by score, could fail here.
  DeckBuilder ties;
  ties.card("001", '1', 1, 40.0f).card("001", '1', 2, 90.0f).card("001", '1', 3, 70.0f);
  ties.card("001", '1', 4, 70.0f).card("001", '1', 5, 95.0f).card("001", '1', 6, 70.0f);
  EXPECT_EQ(ranked_tests(ranking_lines(ties.deck, order_by_score(ties.deck))),
            (std::vector<int>{5, 2, 6, 3, 4, 1}));
}

TEST(TalveronWinners, RankingLineColumns) {
  DeckBuilder b;
  // Stands for a total item weight of 22: 22 marked points give 100 %, 14 give 63.6 %.
  b.deck.percent_factor = single(100.0 / 22);
  CardScore perfect;
  perfect.right = 9;
  perfect.marked = 22;
  // No right or wrong answers, so % right takes the branch that avoids dividing by zero.
  CardScore nothing_marked;
  nothing_marked.blank = 9;
  CardScore some;
  some.wrong = 2;
  some.blank = 4;
  some.right = 3;
  some.marked = 14;
  b.card("104", '1', 10, 100.0f, perfect).card("012", '2', 6, 50.0f, nothing_marked);
  b.card("030", '2', 11, single(20 * (100.0 / 44)), some);
  const std::vector<std::string> lines = ranking_lines(b.deck, order_by_score(b.deck));
  // Stops the test here if a line is lacking, before the indexes below would run past the end.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  1    10    0    0    9   100      100       100.0      104      1");
  EXPECT_EQ(lines[1], "  2     6    0    9    0     0        0        50.0      012      2");
  // 14 / 22 marked is 63.6 %, 3 of 5 answered right is 60 %, 45.45 prints 45.5.
  EXPECT_EQ(lines[2], "  3    11    2    4    3    64       60        45.5      030      2");
}

TEST(TalveronWinners, WinnerFileHeadingAndStatistics) {
  const std::string text = winners_report("D.DOC  14:05:09  03-07-1994", {"LINE"}, {72.345f, 12.34f});
  // Comparing the whole text also pins the blank lines, the doubled spaces around the point values
  // and the closing form feed.
  EXPECT_EQ(text,
            "                  ***** INDIVIDUAL WINNERS *****\n"
            "\n"
            "   D.DOC  14:05:09  03-07-1994  SCORING:  1  BLANK,  2  RIGHT\n"
            "RANK  TEST  WG  BLK   RT  % MARKED  % RIGHT  RAW SCORE  SCHOOL  PART\n"
            "\n"
            "LINE\n"
            "\n"
            "AVERAGE =  72.35 STANDARD DEVIATION =  12.34\n"
            "\f\n");
}

}  // namespace
}  // namespace tal::talveron
