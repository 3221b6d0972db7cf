/*
 * Turns an audited deck into the ranking of its students and the text of the winners report.
 * order_by_score sorts copies of the scores and cards together, ranking_entries walks that result
 * from the back and looks up each card's counts in the deck, and winners_report sets the finished
 * lines between heading and statistics. The deck is only read, and the lookup relies on its test
 * numbers being unique.
 */
#include "talveron/winners.h"

#include <utility>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/text/numeric.h"
#include "common/contest/ordering_sort.h"
#include "common/text/picture.h"
#include "common/text/plain_number.h"

namespace tal::talveron {

namespace {

// Each # group is a number field and the escaped backslash pair a three-character text field. Both
// percentages have no decimals, so 63.6 prints as 64.
constexpr const char* kRankingTemplate =
    "###   ###  ###  ###  ###   ###      ###       ###.#      \\ \\      !";

// The weight of the answered items as a percentage of the total item weight.
float percent_marked(const CardScore& score, float percent_factor) {
  return single(static_cast<double>(score.marked) * percent_factor);
}

// Right answers as a percentage of the weighted items answered; 0 for a
// student who answered none.
float percent_right(const CardScore& score) {
  // Blanks stay out of the base: 3 right, 2 wrong and 4 blank give 3 / 5 = 60.
  const int answered = score.right + score.wrong;
  if (answered == 0) return 0.0f;
  return single(static_cast<double>(score.right) / answered * 100.0);
}

}  // namespace

RankedScores order_by_score(const AuditedDeck& deck) {
  RankedScores ranked;
  for (const CardScore& score : deck.scores) ranked.scores.push_back(score.score);
  ranked.cards = deck.cards;
  auto& scores = ranked.scores;
  auto& cards = ranked.cards;
  // The sort hands over positions counted from 1, hence the - 1. Both columns go in together so
  // that a score and its card stay at the same index.
  ordering_sort_columns(
      [&](int a, int b) { return scores[static_cast<std::size_t>(a - 1)] > scores[static_cast<std::size_t>(b - 1)]; },
      scores, cards);
  return ranked;
}

std::vector<RankingEntry> ranking_entries(const AuditedDeck& deck, const RankedScores& ranked) {
  std::vector<RankingEntry> entries;
  entries.reserve(ranked.cards.size());
  int rank = 0;
  // From the highest score down; the counts of a card are found by its test
  // number, which the audit made unique.
  for (std::size_t p = ranked.cards.size(); p-- > 0;) {
    const std::string& card = ranked.cards[p];
    const int t = test_number_of(card);
    // Test numbers and scores share an index, and both sizes bound the scan. It does not stop at a
    // match, so one entry per card depends on unique numbers.
    for (std::size_t j = 0; j < deck.test_numbers.size() && j < deck.scores.size(); ++j) {
      if (deck.test_numbers[j] != t) continue;
      const CardScore& s = deck.scores[j];
      // Counted at the match, so a card whose number is not found uses up no rank.
      ++rank;
      entries.push_back({picture_in_columns(kRankingTemplate,
                                            {rank, deck.test_numbers[j], s.wrong, s.blank, s.right,
                                             percent_marked(s, deck.percent_factor), percent_right(s),
                                             ranked.scores[p], columns(card, 1, 3), columns(card, 6, 6)}),
                         columns(card, 1, 9)});
    }
  }
  return entries;
}

std::vector<std::string> ranking_lines(const AuditedDeck& deck, const RankedScores& ranked) {
  std::vector<std::string> lines;
  // The loop keeps the returned vector alive until it ends, so each line can be moved out; the IDs
  // are dropped with it.
  for (RankingEntry& entry : ranking_entries(deck, ranked)) lines.push_back(std::move(entry.line));
  return lines;
}

std::string winners_report(const std::string& stamp, const std::vector<std::string>& lines,
                           const WinnerStatistics& stats) {
  std::string text = std::string(18, ' ') + "***** INDIVIDUAL WINNERS *****\n\n";
  text += "   " + stamp + "  SCORING: " + plain_integer(kBlankPoints) + " BLANK, " + plain_integer(kRightPoints) +
          " RIGHT\n";
  text += "RANK  TEST  WG  BLK   RT  % MARKED  % RIGHT  RAW SCORE  SCHOOL  PART\n\n";
  for (const std::string& line : lines) text += line + "\n";
  text += '\n';
  // Each text field is exactly as wide as its label. The form feed on a line of its own closes the
  // report.
  text += picture("\\       \\ ###.##", {"AVERAGE =", stats.average}) +
          picture(" \\                  \\ ###.##", {"STANDARD DEVIATION =", stats.deviation}) + "\n\f\n";
  return text;
}

}  // namespace tal::talveron
