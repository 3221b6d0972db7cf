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

CardScore score_card(std::string_view card, std::string_view key, const Weights& weights,
                     int last_column, float factor) {
  CardScore s;
  for (int c = 11; c <= last_column; ++c) {
    const char code = result_code(column_char(card, c), column_char(key, c));
    s.results += code;
    const int w = item_weight(weights, c);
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

std::vector<CardScore> score_cards(const std::vector<std::string>& cards, std::string_view key,
                                   const Weights& weights, int last_column, const CardScored& scored) {
  const float factor = score_factor(weights.total);
  std::vector<CardScore> scores;
  scores.reserve(cards.size());
  for (const std::string& card : cards) {
    scores.push_back(score_card(card, key, weights, last_column, factor));
    if (scored) scored(static_cast<int>(scores.size()), card, scores.back());
  }
  return scores;
}

}  // namespace tal
