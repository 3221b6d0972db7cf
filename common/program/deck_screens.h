// The screens around loading a deck, shared by the scoring and item
// analysis programs.
#pragma once

#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/contest/deck.h"

namespace tal {

// Messages after a deck could not be used; each leaves the message on the
// screen long enough to be read before the file-name screen comes back.
void show_deck_not_found(Console& console, const std::string& name);
// A reply that is no name of a deck in this folder (typed_name.h): the
// refusal's line.
void show_deck_name_refused(Console& console, const std::string& refusal);
// The deck exists but cannot be read (no permission, a folder, a read
// error); `reason` is the system's words for why.
void show_deck_unreadable(Console& console, const std::string& name, const std::string& reason);
void show_deck_too_short(Console& console, const std::string& name);
void show_no_answer_cards(Console& console, const std::string& name);
// A deck whose weights add up to 0 cannot be scored; waits for <ENTER>.
void show_zero_total_weight(Console& console);

// What becomes of the item-count dialogue once it is answered.
enum class RepairForm {
  kLeftOnScreen,  // the dialogue stays on the screen
  kClearedBand,   // its rows are blanked and the cursor goes back to column 1 of its first row
};

// The item-count dialogue for a key card whose columns 4-6 give no count of
// one item or more: the error, naming what the columns hold unless they are
// blank, then the question. Returns the operator's reply as typed; an empty
// reply means the operator ends the program (the caller hands over, and the
// dialogue is then left as it stands in either form).
std::string ask_item_count(Console& console, RepairForm form, std::string_view count_columns);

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
