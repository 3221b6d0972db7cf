// The individual winners: the students ranked by score, one fixed-column
// ranking line each, and WINNER.FIL made of them.
#pragma once

#include <string>
#include <vector>

#include "talveron/score_statistics.h"
#include "talveron/audited_deck.h"

namespace tal::talveron {

// The scores and answer lines in ranked order, ascending: the highest score
// comes last. Each card's test number, counts and marked points stay with
// the deck, in test-number order.
struct RankedScores {
  std::vector<float> scores;
  std::vector<std::string> cards;
};

// The ordering sort by score, ascending; equal scores keep the order that
// the sort's steps give them.
RankedScores order_by_score(const AuditedDeck& deck);

// A ranking line with the ID field (columns 1-9) of the card it ranks.
struct RankingEntry {
  std::string line;
  std::string id;
};

// The ranking entries, highest score first, one per answer card.
std::vector<RankingEntry> ranking_entries(const AuditedDeck& deck, const RankedScores& ranked);

// The ranking lines, highest score first (67 characters each):
//   cols 1-3 rank, 7-9 test number, 12-14 wrong, 17-19 blank, 22-24 right,
//   28-30 % marked, 37-39 % right, 47-51 raw score, 58-60 school, 67 part.
// Equal scores get different, consecutive ranks.
std::vector<std::string> ranking_lines(const AuditedDeck& deck, const RankedScores& ranked);

// The whole of WINNER.FIL: heading, ranking lines, average and deviation.
std::string winners_report(const std::string& stamp, const std::vector<std::string>& lines,
                           const WinnerStatistics& stats);

}  // namespace tal::talveron
