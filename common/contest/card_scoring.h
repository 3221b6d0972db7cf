// Scoring of one answer card: a right answer earns twice the item's weight,
// a blank once, a wrong answer nothing, so that a card left all blank
// scores 50 and a random guess among five choices earns less than a blank.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/contest/deck.h"

namespace tal {

inline constexpr int kBlankPoints = 1;
inline constexpr int kRightPoints = 2;

struct CardScore {
  int wrong = 0;         // weighted items answered wrong
  int blank = 0;         // weighted items left blank
  int right = 0;         // weighted items answered right
  int points = 0;        // blank and right points earned
  int marked = 0;        // weight of the weighted items answered, right or wrong
  float score = 0.0f;    // percentage score
  std::string results;   // per item "2" right, "1" blank, "0" wrong
};

// 100 / (total item weight x right points), stored as a single-precision
// real; 0 for a total item weight of 0, which callers refuse beforehand.
float score_factor(int total_weight);

// 100 / total item weight, single precision: turns a weight into a
// percentage of the whole test; 0 for a total item weight of 0.
float percent_factor(int total_weight);

// The key's mark and the weight of every item, columns 11 to the last
// answer column, looked up once for a whole deck.
struct ScoringKey {
  std::string key;
  std::vector<int> weights;

  std::size_t items() const { return key.size(); }
};

ScoringKey scoring_key(std::string_view key, const Weights& weights, int last_column);

// Scores one card against the key, writing item i's result code to
// codes[i] (key.items() characters); the returned score's results stay
// empty. Items of weight 0 get their result code only.
CardScore score_marks(std::string_view card, const ScoringKey& key, float factor, char* codes);

// Scores the card's columns 11 to the last answer column against the key.
// Items of weight 0 get their result code only.
CardScore score_card(std::string_view card, std::string_view key, const Weights& weights,
                     int last_column, float factor);

// Hears each card right after it is scored: its number in the order given
// (from 1), its line and its score. Returns, and the next card is scored.
using CardScored = std::function<void(int number, const std::string& card, const CardScore& score)>;

// Scores every card, in the order given, with the score factor of the
// weights' total.
std::vector<CardScore> score_cards(const std::vector<std::string>& cards, std::string_view key,
                                   const Weights& weights, int last_column, const CardScored& scored = {});

}  // namespace tal
