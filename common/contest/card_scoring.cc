#include "common/contest/card_scoring.h"

#include "common/parallel/vector_forms.h"
#include "common/text/card_text.h"
#include "common/text/numeric.h"

#include <utility>

namespace tal {

float score_factor(int total_weight) {
  if (total_weight == 0) return 0.0f;
  return single(100.0 / (static_cast<double>(total_weight) * kRightPoints));
}

float percent_factor(int total_weight) {
  return total_weight > 0 ? single(100.0 / total_weight) : 0.0f;
}

ScoringKey scoring_key(std::string_view key, const Weights& weights, int last_column) {
  ScoringKey items;
  for (int c = 11; c <= last_column; ++c) {
    items.key += column_char(key, c);
    items.weights.push_back(item_weight(weights, c));
  }
  return items;
}

TAL_WIDE_VECTOR_FORMS
CardScore score_marks(std::string_view card, const ScoringKey& key, float factor, char* codes) {
  const std::size_t count = key.items();
  // Columns 11 onward; a card that ends early is blank in the rest.
  std::string padded;
  std::string_view marks = card.size() > 10 ? card.substr(10) : std::string_view();
  if (marks.size() < count) {
    padded.assign(marks);
    padded.resize(count, ' ');
    marks = padded;
  }
  // Without branches, so that the compiler takes many items a step: a
  // blank scores 1, the key's mark 2, anything else 0; weight 0 counts
  // nowhere.
  int wrong = 0, blank = 0, right = 0, points = 0, marked = 0;
  const char* mark = marks.data();
  const char* keyed = key.key.data();
  const int* weight = key.weights.data();
  for (std::size_t i = 0; i < count; ++i) {
    const int is_blank = mark[i] == ' ';
    const int is_right = !is_blank & (mark[i] == keyed[i]);
    const int code = is_blank * kBlankPoints + is_right * kRightPoints;
    codes[i] = static_cast<char>('0' + code);
    const int w = weight[i];
    const int weighted = w != 0;
    right += weighted & is_right;
    blank += weighted & is_blank;
    wrong += weighted & !(is_blank | is_right);
    // code x w and (1 - blank) x w as masks: a flag f gives the mask -f.
    points += ((kBlankPoints * w) & -is_blank) + ((kRightPoints * w) & -is_right);
    marked += w & (is_blank - 1);
  }
  CardScore s;
  s.wrong = wrong;
  s.blank = blank;
  s.right = right;
  s.points = points;
  s.marked = marked;
  // Single-precision product: the double product of two singles rounds to
  // the same single as a single-precision multiplication would.
  s.score = single(static_cast<double>(s.points) * factor);
  return s;
}

namespace {

CardScore score_items(std::string_view card, const ScoringKey& key, float factor) {
  std::string codes(key.items(), '0');
  CardScore s = score_marks(card, key, factor, codes.data());
  s.results = std::move(codes);
  return s;
}

}  // namespace

CardScore score_card(std::string_view card, std::string_view key, const Weights& weights,
                     int last_column, float factor) {
  return score_items(card, scoring_key(key, weights, last_column), factor);
}

std::vector<CardScore> score_cards(const std::vector<std::string>& cards, std::string_view key,
                                   const Weights& weights, int last_column, const CardScored& scored) {
  const float factor = score_factor(weights.total);
  const ScoringKey items = scoring_key(key, weights, last_column);
  std::vector<CardScore> scores;
  scores.reserve(cards.size());
  for (const std::string& card : cards) {
    scores.push_back(score_items(card, items, factor));
    if (scored) scored(static_cast<int>(scores.size()), card, scores.back());
  }
  return scores;
}

}  // namespace tal
