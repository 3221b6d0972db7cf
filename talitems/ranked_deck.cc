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
  // The sort moves (score, place) pairs only; the columns then follow the
  // order found, each moved once.
  std::vector<std::pair<float, int>> order;
  order.reserve(table.scores.size());
  for (std::size_t at = 0; at < table.scores.size(); ++at) order.emplace_back(table.scores[at], static_cast<int>(at));
  ordering_sort_values(order, [](const auto& a, const auto& b) { return a.first > b.first; });
  CardTable ranked;
  ranked.images.reserve(order.size());
  for (const auto& [score, at] : order) {
    const std::size_t from = static_cast<std::size_t>(at);
    ranked.images.push_back(std::move(table.images[from]));
    ranked.scores.push_back(score);
    ranked.marked.push_back(table.marked[from]);
    ranked.deck_index.push_back(table.deck_index[from]);
  }
  table.images = std::move(ranked.images);
  table.scores = std::move(ranked.scores);
  table.marked = std::move(ranked.marked);
  table.deck_index = std::move(ranked.deck_index);
}

}  // namespace tal::talitems
