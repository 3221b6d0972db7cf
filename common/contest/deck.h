// The test deck: one card image per line. Line 1 is the answer key card,
// line 2 the item weight card, every further line one student's answer card;
// item j lives in column 10 + j of every card.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/contest/card_images.h"
#include "common/files/file_system.h"
#include "common/parallel/worker_pool.h"

namespace tal {

// The most items a key card's count can ask for: what its three columns hold.
inline constexpr int kMostItems = 999;

struct Deck {
  std::string file_name;           // as typed, printed in report headings
  // Each line padded with blanks to the last answer column (longer lines
  // stay whole), or as read when the load was asked to keep them so.
  std::string key_line;
  std::string weight_line;
  std::vector<std::string> cards;  // the answer cards
  int last_column = 10;            // item count + 10

  int card_count() const { return static_cast<int>(cards.size()); }
  int item_count() const { return last_column - 10; }
};

// The card images of a deck file's bytes, by the rule of the line reader:
// CR LF, LF and a CR alone each end a line, a last line without a line end
// still counts, a Ctrl-Z byte ends the text as older systems wrote it, a
// runaway line is cut at kLongestLine, and the empty lines at the end, which
// editors add, are no cards.
std::vector<std::string> deck_lines(std::string_view bytes);

// The most answer cards any deck can hold: a national contest's cards, held
// in counts wider than 16 bits.
inline constexpr int kMostCards = 100000;

// The most bytes of a deck file that are read, which also bounds the memory
// its lines take. A deck of the most cards (kMostCards lines of 110 columns,
// about 11 MB) stays well below it; a file that goes on beyond it, such as
// a device that never ends, is too large.
inline constexpr std::uintmax_t kLargestDeckBytes = 64u * 1024 * 1024;

// How many answer cards a program's tables hold. There is no default: each
// program states its own.
class CardCapacity {
 public:
  explicit constexpr CardCapacity(int cards) : cards_(cards < 0 ? 0 : cards < kMostCards ? cards : kMostCards) {}
  // For a program that sizes its tables to the deck: as many as a deck can hold.
  static constexpr CardCapacity unlimited() { return CardCapacity(kMostCards); }
  constexpr int cards() const { return cards_; }

 private:
  int cards_;
};

enum class DeckLoad {
  kLoaded,
  kNotFound,       // no such file
  kUnreadable,     // the file exists but cannot be read
  kTooShort,       // the file ends before the key and weight cards
  kNoAnswerCards,  // only a key and a weight card, where answer cards are required
  kTooLarge,       // more answer cards than the tables hold, or far more bytes than a deck
  kEnded,          // the operator ended the program at the item-count question
};

struct LoadResult {
  DeckLoad outcome;
  std::string reason;  // for kUnreadable: the system's words for why

  bool operator==(DeckLoad other) const { return outcome == other; }
};

struct LoadOptions {
  CardCapacity capacity;
  // A deck of only a key and a weight card is refused (kNoAnswerCards)
  // unless the program goes on with no answer cards.
  bool answer_cards_required = true;
  // Every line is padded with blanks to the last answer column, as scoring
  // wants it; a program that shows its lines as far as they reach keeps
  // them as read.
  bool lines_as_read = false;
};

// The item-count question, asked when the key card's columns 4-6 give no
// count of one item or more (blank, zero, negative or without digits), at
// most once per load; it is given those three columns as they stand.
// Returns the operator's reply as typed; an empty reply means that the
// operator ends the program, and the load then stops with kEnded (the deck
// file closed). The loader reads the reply's numeric value and takes a
// typed count as 0 to 100 items.
using ItemCountQuestion = std::function<std::string(std::string_view count_columns)>;

// Loads the deck at path line by line: the key card, its item count (asking
// the question when it has none), the weight card and the answer cards. The
// deck's file name is set by the caller.
LoadResult load_deck(const std::filesystem::path& path, const LoadOptions& options,
                     const ItemCountQuestion& ask_item_count, Deck& deck, FileSystem& files = system_files());

// The same load, by the same rules, with the answer cards kept in one block
// of text in `cards`, for a program that holds a large deck through its
// whole run; deck.cards stays empty.
LoadResult load_deck(const std::filesystem::path& path, const LoadOptions& options,
                     const ItemCountQuestion& ask_item_count, Deck& deck, CardImages& cards,
                     FileSystem& files = system_files());

// Puts the cards in order by the text of columns first..last, compared
// character by character by character code (the ordering sort).
void order_by_columns(std::vector<std::string>& cards, int first, int last);
void order_by_columns(CardImages& cards, int first, int last);
void order_by_columns(CardImages& cards, int first, int last, WorkerPool& workers);

// The last answer column that a key card's columns 4-6 give, or 10 when
// they hold no count of one item or more.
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
