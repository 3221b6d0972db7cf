// Asking for a deck until one can be scored: the file-name screen, loading
// with its messages, the ordering of the cards and the key and weight screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/deck.h"
#include "common/session.h"

namespace tal {

// How one program asks for its deck and shows it.
struct DeckDialogue {
  LoadOptions load;
  std::string_view weight_prefix;
  std::string (*ask_name)(Console&);             // the file-name screen
  void (*order)(std::vector<std::string>& cards);  // the order the program works in
  void (*show_key)(Console&, const Deck&, const Weights&);
  void (*too_large)(Console&, int capacity);     // more cards than the tables hold
};

struct ChosenDeck {
  Deck deck;
  Weights weights;
};

// The file-name screen until a deck with answer cards and a total item
// weight above 0 is loaded; BYE hands over to the menu program.
ChosenDeck choose_deck(Session& session, const DeckDialogue& dialogue);

}  // namespace tal
