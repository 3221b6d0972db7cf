// Decks made to order for the item review: students of spread skill answer
// a 5-choice test, the stronger ones choosing the key more often; the rest
// leave the item blank now and then or choose another letter at random. One
// item may be planted with a wrong key: the students answer it by another
// letter, which the key card does not hold. The same seed gives the same
// deck.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/contest/deck.h"
#include "talitems/ranked_deck.h"
#include "talitems/statistics.h"

namespace tal::testing {

struct SkillDeckShape {
  int cards = 200;
  int items = 20;
  std::string weights;     // weight characters, repeated over the items; "C" when empty
  int planted_item = 0;    // 1 .. items, 0 for none
  unsigned seed = 1951;
};

struct SkillDeck {
  std::string key_line, weight_line;
  std::vector<std::string> cards;
};

inline SkillDeck skill_deck(const SkillDeckShape& shape) {
  std::mt19937 random(shape.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string weights = shape.weights.empty() ? "C" : shape.weights;
  SkillDeck deck;
  char head[16];
  std::snprintf(head, sizeof head, "555%03d000 ", shape.items);
  deck.key_line = head;
  deck.weight_line = "666000000 ";
  std::string answered;  // the letter the students take for right
  for (int j = 0; j < shape.items; ++j) {
    const char key = static_cast<char>('A' + below(5));
    answered += j + 1 == shape.planted_item ? static_cast<char>('A' + (key - 'A' + 2) % 5) : key;
    deck.key_line += key;
    deck.weight_line += weights[static_cast<std::size_t>(j) % weights.size()];
  }
  for (int c = 0; c < shape.cards; ++c) {
    const int skill = below(100);
    std::snprintf(head, sizeof head, "%03d001%03d ", 1 + c / 1000, c % 1000);
    std::string card = head;
    for (int j = 0; j < shape.items; ++j) {
      const int roll = below(100);
      const char right = answered[static_cast<std::size_t>(j)];
      if (roll < 15 + skill * 3 / 4) {
        card += right;
      } else if (roll < 25 + skill * 3 / 4) {
        card += ' ';
      } else {
        card += static_cast<char>('A' + (right - 'A' + 1 + below(4)) % 5);
      }
    }
    deck.cards.push_back(std::move(card));
  }
  return deck;
}

// The deck scored and ranked as the item analysis program takes it over.
inline talitems::RankedDeck ranked_deck(const std::string& key_line, const std::string& weight_line,
                                        std::vector<std::string> cards, const std::string& file_name = "REVIEW.DOC") {
  const int last_column = 10 + std::stoi(key_line.substr(3, 3));
  Weights weights = build_weights(weight_line, last_column, "666000000 ");
  CardImages images(cards);
  talitems::order_by_id(images);
  return talitems::rank_deck(file_name, key_line, last_column, std::move(weights), std::move(images));
}

inline talitems::RankedDeck ranked_deck(const SkillDeck& deck) {
  return ranked_deck(deck.key_line, deck.weight_line, deck.cards);
}

}  // namespace tal::testing
