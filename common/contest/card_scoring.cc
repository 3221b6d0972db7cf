#include "common/contest/card_scoring.h"

#include "common/text/card_text.h"
#include "common/text/numeric.h"

namespace tal {

float score_factor(int total_weight) {
  if (total_weight == 0) return 0.0f;
  return single(100.0 / (static_cast<double>(total_weight) * kRightPoints));
}

float percent_factor(int total_weight) {
  return total_weight > 0 ? single(100.0 / total_weight) : 0.0f;
}

namespace {

char result_code(char mark, char key) {
  if (mark == ' ') return '1';
  return mark == key ? '2' : '0';
}

}  // namespace

namespace {

// The key's mark and the weight of every item, columns 11 to the last,
// looked up once for a whole deck.
struct ItemColumns {
  std::string key;
  std::vector<int> weights;
};

ItemColumns item_columns(std::string_view key, const Weights& weights, int last_column) {
  ItemColumns items;
  for (int c = 11; c <= last_column; ++c) {
    items.key += column_char(key, c);
    items.weights.push_back(item_weight(weights, c));
  }
  return items;
}

CardScore score_items(std::string_view card, const ItemColumns& items, float factor) {
  CardScore s;
  const std::size_t count = items.key.size();
  s.results.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char code = result_code(i + 10 < card.size() ? card[i + 10] : ' ', items.key[i]);
    s.results[i] = code;
    const int w = items.weights[i];
    if (w == 0) continue;
    if (code == '2') {
      ++s.right;
      s.points += w * kRightPoints;
      s.marked += w;
    } else if (code == '1') {
      ++s.blank;
      s.points += w * kBlankPoints;
    } else {
      ++s.wrong;
      s.marked += w;
    }
  }
  // Single-precision product: the double product of two singles rounds to
  // the same single as a single-precision multiplication would.
  s.score = single(static_cast<double>(s.points) * factor);
  return s;
}

}  // namespace

CardScore score_card(std::string_view card, std::string_view key, const Weights& weights,
                     int last_column, float factor) {
  return score_items(card, item_columns(key, weights, last_column), factor);
}

std::vector<CardScore> score_cards(const std::vector<std::string>& cards, std::string_view key,
                                   const Weights& weights, int last_column, const CardScored& scored) {
  const float factor = score_factor(weights.total);
  const ItemColumns items = item_columns(key, weights, last_column);
  std::vector<CardScore> scores;
  scores.reserve(cards.size());
  for (const std::string& card : cards) {
    scores.push_back(score_items(card, items, factor));
    if (scored) scored(static_cast<int>(scores.size()), card, scores.back());
  }
  return scores;
}

}  // namespace tal
