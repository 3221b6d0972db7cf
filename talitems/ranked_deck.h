// The test deck after scoring and ranking, as the three reports take it
// over. The ranking moves a card's image, score and marked weight together
// (ascending, the highest score last); what the item analysis sums in deck
// order, the order of the ID fields, is summed while the cards are scored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/contest/card_images.h"
#include "common/contest/deck.h"
#include "common/parallel/worker_pool.h"
#include "talitems/mark_tally.h"
#include "talitems/tally_sums.h"

namespace tal::talitems {

// Scores summed by the result code of one item, over the cards in deck
// order; counts are single-precision reals like the sums.
struct ResultSums {
  float wrong_sum = 0.0f, blank_sum = 0.0f, right_sum = 0.0f;  // S0, S1, S2
  float wrong = 0.0f, blank = 0.0f, right = 0.0f;              // N0, N1, N2
};

struct CardTable {
  // Ranked order once rank_by_score has run; deck order before. The text
  // of all the images is one block, which goes with the table.
  CardImages images;
  std::vector<float> scores;
  std::vector<int> marked;  // weight of the weighted items marked, right or wrong
  std::vector<int> deck_index;  // where the card stands in deck order, from 0
  // Per item, in item order, summed in deck order.
  std::vector<ResultSums> item_sums;

  int size() const { return static_cast<int>(images.size()); }
};

// The score statistics of the histogram block, kept for the item analysis.
struct HistogramStatistics {
  float average = 0.0f;
  float spread = 0.0f;  // sum of the squared deviations from the average
  float deviation = 0.0f;
};

struct RankedDeck {
  std::string file_name;
  std::string key_line;
  int last_column = 10;
  Weights weights;
  CardTable cards;
  HistogramStatistics statistics;
  MarkTally tally;  // the ranked cards' marks
  TallySums sums;   // and what the reports sum of them

  int item_count() const { return last_column - 10; }
  int card_count() const { return cards.size(); }
};

// Puts the answer cards in order by their ID field (columns 1-9) as text.
void order_by_id(CardImages& cards);
void order_by_id(CardImages& cards, WorkerPool& pool);

// Scores every card in the given (deck) order, blocks of cards on the
// workers. `counter` hears the number of each card once it is scored, in
// order, and returns.
CardTable score_card_table(CardImages cards, const std::string& key_line, const Weights& weights,
                           int last_column, WorkerPool& pool, const std::function<void(int)>& counter = {});

// Orders the table by score, ascending; equal scores keep the order that
// the ordering sort gives them, which decides the high and low groups. The
// images' text stays where it is; their views move.
void rank_by_score(CardTable& table, WorkerPool& pool);

// The ranked cards' marks, each card in the item analysis' high group
// when its rank is above the low group's size. `alongside`, when given,
// runs on one of the workers meanwhile.
MarkTally tally_marks(const CardTable& ranked, const std::string& key_line, const Weights& weights, int last_column,
                      WorkerPool& pool, const std::function<void()>& alongside = {});

// What the reports are told while the deck is ranked: each card's number
// as it is scored, and the start of the ranking.
struct RankingProgress {
  std::function<void(int)> card_scored;
  std::function<void()> ranking;
};

// The cards, in deck order, scored, ranked and tallied, with the
// histogram's statistics: the whole deck as the reports take it over;
// `threads` workers (0: one per processor the program may run on).
RankedDeck rank_deck(std::string file_name, std::string key_line, int last_column, Weights weights,
                     CardImages cards, const RankingProgress& progress = {}, int threads = 0);
// The same on the program's workers.
RankedDeck rank_deck(std::string file_name, std::string key_line, int last_column, Weights weights,
                     CardImages cards, const RankingProgress& progress, WorkerPool& pool);

}  // namespace tal::talitems
