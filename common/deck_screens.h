// The screens around loading a deck, shared by the scoring and item
// analysis programs.
#pragma once

#include <string>

#include "common/console.h"
#include "common/deck.h"

namespace tal {

// Messages after a deck could not be used; each leaves the message on the
// screen long enough to be read before the file-name screen comes back.
void show_deck_not_found(Console& console, const std::string& name);
void show_deck_too_short(Console& console, const std::string& name);
void show_no_answer_cards(Console& console, const std::string& name);
// A deck whose weights add up to 0 cannot be scored; waits for <ENTER>.
void show_zero_total_weight(Console& console);

// Where the two programs' key and weight screens differ.
struct KeyScreenForm {
  bool deck_name_line;        // the deck name at column 20 above the title
  int title_column;
  int totals_column;          // 1 for the start of the line
  const char* totals_gap;     // blanks between "INFORMATIONAL)" and "TOTAL"
};

// The answer key and item weights, with the item count, the informational
// count and the total item weight.
void show_key_and_weights(Console& console, const Deck& deck, const Weights& weights, const KeyScreenForm& form);

}  // namespace tal
