// Contest decks made to order for tests and benchmarks of the verification
// program: students of spread abilities answering a 5-choice test, with
// planted copiers (a card that copies another's answers outright) and
// near-copiers (a card that copies a long stretch of another's answers and
// works the rest on its own). The same seed always gives the same deck.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace tal::testing {

struct PlantedDeckShape {
  int cards = 500;
  int items = 100;
  int copiers = 3;       // exact copies of an earlier card
  int near_copiers = 3;  // copies of a 30-question stretch of an earlier card
  unsigned seed = 1994;
};

struct PlantedDeck {
  std::string key_line;            // "555" + item count + "000 " + answers
  std::string weight_line;         // all weights C
  std::vector<std::string> cards;  // answer card lines, ID field "SSS00PNNN "
};

inline PlantedDeck planted_deck(const PlantedDeckShape& shape) {
  std::mt19937 random(shape.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  PlantedDeck deck;
  char head[16];
  std::snprintf(head, sizeof head, "555%03d000 ", shape.items);
  deck.key_line = head;
  deck.weight_line = "666000000 ";
  for (int j = 0; j < shape.items; ++j) {
    deck.key_line += static_cast<char>('A' + below(5));
    deck.weight_line += 'C';
  }
  for (int n = 1; n <= shape.cards; ++n) {
    char id[40];
    std::snprintf(id, sizeof id, "%03d00%d%03d ", 1 + below(40), 1 + below(2), n % 1000);
    std::string card = id;
    // Ability from 20 to 95 percent; a student who does not know an answer
    // leaves it blank or guesses.
    const int ability = 20 + below(76);
    for (int j = 0; j < shape.items; ++j) {
      const char right = deck.key_line[static_cast<std::size_t>(10 + j)];
      if (below(100) < ability) card += right;
      else if (below(4) == 0) card += ' ';
      else card += static_cast<char>('A' + below(5));
    }
    deck.cards.push_back(card);
  }
  // Copiers overwrite cards at random places with an earlier card's answers.
  const auto source_of = [&](int target) { return below(target); };
  for (int c = 0; c < shape.copiers && shape.cards > 1; ++c) {
    const int target = 1 + below(shape.cards - 1);
    const std::string& source = deck.cards[static_cast<std::size_t>(source_of(target))];
    std::string& card = deck.cards[static_cast<std::size_t>(target)];
    card.replace(10, std::string::npos, source.substr(10));
  }
  for (int c = 0; c < shape.near_copiers && shape.cards > 1 && shape.items >= 30; ++c) {
    const int target = 1 + below(shape.cards - 1);
    const std::string& source = deck.cards[static_cast<std::size_t>(source_of(target))];
    std::string& card = deck.cards[static_cast<std::size_t>(target)];
    const int start = below(shape.items - 29);
    card.replace(static_cast<std::size_t>(10 + start), 30, source.substr(static_cast<std::size_t>(10 + start), 30));
  }
  return deck;
}

// The deck as a file's text, CR LF line ends.
inline std::string deck_text(const PlantedDeck& deck) {
  std::string text = deck.key_line + "\r\n" + deck.weight_line + "\r\n";
  for (const std::string& card : deck.cards) text += card + "\r\n";
  return text;
}

}  // namespace tal::testing
