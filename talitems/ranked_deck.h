// The test deck after scoring and ranking, as the three reports take it
// over. Two orders live side by side: the ranking moves a card's image,
// score and marked weight together (ascending, the highest score last),
// while the result strings and score copies stay in deck order, the order
// of the ID fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/contest/deck.h"

namespace tal::talitems {

struct CardTable {
  // Ranked order once rank_by_score has run; deck order before.
  std::vector<std::string> images;
  std::vector<float> scores;
  std::vector<int> marked;  // weight of the weighted items marked, right or wrong
  std::vector<int> deck_index;  // where the card stands in deck order, from 0
  // Deck order throughout.
  std::vector<std::string> results;  // per item "2" right, "1" blank, "0" wrong
  std::vector<float> score_copies;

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

  int item_count() const { return last_column - 10; }
  int card_count() const { return cards.size(); }
};

// Puts the answer cards in order by their ID field (columns 1-9) as text.
void order_by_id(std::vector<std::string>& cards);

// Scores every card in the given (deck) order. `counter` hears the number
// of each card once it is scored, and returns.
CardTable score_card_table(std::vector<std::string> cards, const std::string& key_line, const Weights& weights,
                           int last_column, const std::function<void(int)>& counter = {});

// Orders the table by score, ascending; equal scores keep the order that
// the ordering sort gives them, which decides the high and low groups.
void rank_by_score(CardTable& table);

}  // namespace tal::talitems
