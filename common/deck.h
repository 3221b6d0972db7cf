// The test deck: one card image per line. Line 1 is the answer key card,
// line 2 the item weight card, every further line one student's answer card;
// item j lives in column 10 + j of every card.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace tal {

// The most items a key card's count can ask for: what its three columns hold.
inline constexpr int kMostItems = 999;

struct Deck {
  std::string file_name;           // as typed, printed in report headings
  std::string key_line;            // padded to the last answer column
  std::string weight_line;         // padded likewise
  std::vector<std::string> cards;  // answer cards, padded; longer lines stay whole
  int last_column = 10;            // item count + 10

  int card_count() const { return static_cast<int>(cards.size()); }
  int item_count() const { return last_column - 10; }
};

// The card images of a deck file's bytes: lines end with CR LF or LF alone,
// a last line without a line end still counts, and a Ctrl-Z byte ends the
// text as older systems wrote it.
std::vector<std::string> deck_lines(std::string_view bytes);

enum class DeckLoad {
  kLoaded,
  kNotFound,   // no such file
  kTooShort,   // the file ends before the key and weight cards
  kTooLarge,   // more answer cards than the tables hold
};

struct LoadOptions {
  int capacity = 502;  // answer cards the program's tables hold
  // After the item count was repaired, blank the rows of the dialogue and
  // put the cursor back where it began.
  bool clear_repair_dialogue = false;
};

// Loads the deck at path. A key card without an item count gets the repair
// dialogue on the console; an empty reply there hands over to the menu
// program. The deck's file name is set by the caller.
DeckLoad load_deck(Console& console, const std::filesystem::path& path, const LoadOptions& options,
                   Deck& deck);

// Puts the cards in order by the text of columns first..last, compared
// character by character by character code (the ordering sort).
void order_by_columns(std::vector<std::string>& cards, int first, int last);

// The last answer column that a key card's columns 4-6 give, or 10 when
// they hold no count.
int last_column_of_key(std::string_view key_line);

// The item weights: the program's 10-character prefix followed by one
// decimal text per item, "0" for a blank weight and the character's code
// minus 64 otherwise (A gives 1 ... E 5).
struct Weights {
  std::string text;
  int total = 0;          // sum of the item weights
  int informational = 0;  // items whose weight column is blank
};

Weights build_weights(std::string_view weight_line, int last_column, std::string_view prefix);

// The weight of the item in card column c: the numeric value of character c
// of the weight string, rounded.
int item_weight(const Weights& weights, int column);

}  // namespace tal
