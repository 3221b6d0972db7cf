// Asking for a deck until one can be scored: the file-name screen, loading
// with its messages, the ordering of the cards and the key and weight screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/contest/deck.h"
#include "common/parallel/worker_pool.h"
#include "common/program/deck_screens.h"
#include "common/program/session.h"

namespace tal {

// How one program asks for its deck and shows it.
struct DeckDialogue {
  LoadOptions load;
  std::string_view weight_prefix;  // the program's 10 characters before the item weights
  RepairForm repair = RepairForm::kLeftOnScreen;
  // The file-name screen. Returns the name typed, or the practice deck's
  // name for an empty reply; BYE is returned as typed and choose_deck
  // hands over on it.
  std::string (*ask_name)(Console&);
  // Puts the answer cards in the order the program works in; returns. One
  // of the two is set: `order_images` for a program that holds its answer
  // cards in one block of text, which are then loaded into
  // ChosenDeck::images (Deck::cards stays empty).
  void (*order)(std::vector<std::string>& cards) = nullptr;
  void (*order_images)(CardImages& cards, WorkerPool& workers) = nullptr;
  // Shows the answer key and the item weights; returns.
  void (*show_key)(Console&, const Deck&, const Weights&);
  // More answer cards than the tables hold (capacity) or far more bytes
  // than any deck. Returns to bring the file-name screen back, or hands over
  // to the menu program itself.
  void (*too_large)(Console&, int capacity);
};

struct ChosenDeck {
  Deck deck;
  Weights weights;
  CardImages images;  // the answer cards, when the dialogue takes them in one block
};

// The file-name screen until a deck with answer cards and a total item
// weight above 0 is loaded; BYE, or an empty reply to the item-count
// question, hands over to the menu program.
// `workers` order the cards held in one block.
ChosenDeck choose_deck(Session& session, const DeckDialogue& dialogue, WorkerPool& workers);
ChosenDeck choose_deck(Session& session, const DeckDialogue& dialogue);

}  // namespace tal
