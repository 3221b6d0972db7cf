#include "talitems/ranked_deck.h"

#include <utility>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/text/prefetch.h"
#include "common/contest/deck.h"
#include "common/contest/ordering_sort.h"
#include "talitems/item_analysis.h"
#include "talitems/statistics.h"

namespace tal::talitems {

void order_by_id(std::vector<std::string>& cards) { order_by_columns(cards, 1, 9); }

namespace {

// Per item, the scores summed by result code in single precision, card
// after card: each sum takes the cards in deck order, as the item analysis
// defines it, and adding 0 leaves a sum exactly as it was, so every item
// can take a card in the same step without a branch.
class DeckOrderSums {
 public:
  explicit DeckOrderSums(std::size_t items)
      : wrong_sum_(items), blank_sum_(items), right_sum_(items), wrong_(items), blank_(items), right_(items) {}

  void add(const char* codes, float score) {
    const std::size_t n = right_.size();
    // Plain pointers: the codes' characters could otherwise stand for any
    // of the sums, and the compiler would take one item a step.
    float* right_sum = right_sum_.data();
    float* blank_sum = blank_sum_.data();
    float* wrong_sum = wrong_sum_.data();
    int* right_count = right_.data();
    int* blank_count = blank_.data();
    int* wrong_count = wrong_.data();
    for (std::size_t i = 0; i < n; ++i) {
      // A score times 1 or 0 is the score or 0 exactly.
      const int right = codes[i] == '2', blank = codes[i] == '1', wrong = codes[i] == '0';
      right_sum[i] += score * static_cast<float>(right);
      blank_sum[i] += score * static_cast<float>(blank);
      wrong_sum[i] += score * static_cast<float>(wrong);
      right_count[i] += right;
      blank_count[i] += blank;
      wrong_count[i] += wrong;
    }
  }

  // The counts of a deck of up to 100,000 cards are exact as singles.
  std::vector<ResultSums> sums() const {
    std::vector<ResultSums> sums(right_.size());
    for (std::size_t i = 0; i < sums.size(); ++i) {
      sums[i] = ResultSums{.wrong_sum = wrong_sum_[i], .blank_sum = blank_sum_[i], .right_sum = right_sum_[i],
                           .wrong = static_cast<float>(wrong_[i]), .blank = static_cast<float>(blank_[i]),
                           .right = static_cast<float>(right_[i])};
    }
    return sums;
  }

 private:
  std::vector<float> wrong_sum_, blank_sum_, right_sum_;
  std::vector<int> wrong_, blank_, right_;
};

}  // namespace

CardTable score_card_table(std::vector<std::string> cards, const std::string& key_line, const Weights& weights,
                           int last_column, const std::function<void(int)>& counter) {
  const ScoringKey key = scoring_key(key_line, weights, last_column);
  const float factor = score_factor(weights.total);
  std::string codes(key.items(), '0');
  DeckOrderSums sums(key.items());
  CardTable table;
  table.scores.reserve(cards.size());
  table.marked.reserve(cards.size());
  table.deck_index.reserve(cards.size());
  for (std::size_t at = 0; at < cards.size(); ++at) {
    prefetch_line(cards, at + kPrefetchDistance);
    const CardScore score = score_marks(cards[at], key, factor, codes.data());
    sums.add(codes.data(), score.score);
    table.deck_index.push_back(static_cast<int>(table.deck_index.size()));
    table.scores.push_back(score.score);
    table.marked.push_back(score.marked);
    if (counter) counter(static_cast<int>(table.deck_index.size()));
  }
  table.item_sums = sums.sums();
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

MarkTally tally_marks(const CardTable& ranked, const std::string& key_line, const Weights& weights, int last_column) {
  std::string key;
  std::vector<int> item_weights;
  for (int column = 11; column <= last_column; ++column) {
    key += column_char(key_line, column);
    item_weights.push_back(item_weight(weights, column));
  }
  MarkTally tally(std::move(key), std::move(item_weights));
  const int low = low_group_size(ranked.size());
  for (int slot = 0; slot < ranked.size(); ++slot) {
    prefetch_line(ranked.images, static_cast<std::size_t>(slot) + kPrefetchDistance);
    const std::string_view image = ranked.images[static_cast<std::size_t>(slot)];
    tally.add_card(image.size() > 10 ? image.substr(10) : std::string_view(), slot + 1 > low);
  }
  return tally;
}

RankedDeck rank_deck(std::string file_name, std::string key_line, int last_column, Weights weights,
                     std::vector<std::string> cards, const RankingProgress& progress) {
  RankedDeck deck;
  deck.file_name = std::move(file_name);
  deck.key_line = std::move(key_line);
  deck.last_column = last_column;
  deck.weights = std::move(weights);
  deck.cards = score_card_table(std::move(cards), deck.key_line, deck.weights, deck.last_column, progress.card_scored);
  if (progress.ranking) progress.ranking();
  rank_by_score(deck.cards);
  deck.statistics = whole_sum_statistics(deck.cards.scores);
  deck.tally = tally_marks(deck.cards, deck.key_line, deck.weights, deck.last_column);
  return deck;
}

}  // namespace tal::talitems
