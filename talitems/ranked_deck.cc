#include "talitems/ranked_deck.h"

#include <utility>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/contest/deck.h"
#include "common/contest/ordering_sort.h"

namespace tal::talitems {

void order_by_id(std::vector<std::string>& cards) { order_by_columns(cards, 1, 9); }

CardTable score_card_table(std::vector<std::string> cards, const std::string& key_line, const Weights& weights,
                           int last_column, const std::function<void(int)>& counter) {
  std::vector<CardScore> scores = score_cards(cards, key_line, weights, last_column,
                                              [&](int number, const std::string&, const CardScore&) {
                                                if (counter) counter(number);
                                              });
  CardTable table;
  table.scores.reserve(scores.size());
  table.marked.reserve(scores.size());
  table.results.reserve(scores.size());
  table.score_copies.reserve(scores.size());
  table.deck_index.reserve(scores.size());
  for (CardScore& score : scores) {
    table.deck_index.push_back(static_cast<int>(table.deck_index.size()));
    table.scores.push_back(score.score);
    table.score_copies.push_back(score.score);
    table.marked.push_back(score.marked);
    table.results.push_back(std::move(score.results));
  }
  table.images = std::move(cards);
  return table;
}

void rank_by_score(CardTable& table) {
  ordering_sort_columns([&](int a, int b) { return table.scores[a - 1] > table.scores[b - 1]; }, table.images,
                        table.scores, table.marked, table.deck_index);
}

}  // namespace tal::talitems
