#include "common/deck.h"

#include <algorithm>
#include <cmath>

#include "common/card_text.h"
#include "common/hand_over.h"
#include "common/numeric.h"
#include "common/ordering_sort.h"
#include "common/text_file.h"

namespace tal {

std::vector<std::string> deck_lines(std::string_view bytes) {
  return split_lines(bytes.substr(0, bytes.find('\x1a')));
}

namespace {

// Item count + 10 from a real count, held in a 16-bit column number. A key
// card's three columns cannot ask for more than 999 items; anything larger
// (an exponent such as 9E9) is cut to that so a misread card cannot exhaust
// the memory.
int last_column_from(double count) {
  const double column = round_half_even(count + 10.0);
  if (std::isnan(column)) return 10;
  return static_cast<int>(std::clamp(column, -32768.0, static_cast<double>(kMostItems + 10)));
}

// The repair dialogue for a key card without an item count. Returns the
// last answer column the operator's reply gives; an empty reply hands over.
int repair_item_count(Console& console, bool clear_afterwards) {
  const int first_row = console.row();
  console.line();
  console.beep();
  console.line("Error on Answer Key Card.");
  console.line("The Total Number of Questions is Missing (columns 4-6).");
  console.line("Please correct this error or start again.");
  console.line();
  console.line("Enter Correct Total Number of Questions");
  const std::string reply = console.prompt("or press <ENTER> key to end program");
  if (reply.empty()) hand_over();
  const int column = std::min(last_column_from(numeric_value(reply)), 110);
  if (clear_afterwards) {
    console.clear_band(first_row, console.row());
    console.locate(first_row, 1);
  }
  return column;
}

}  // namespace

void order_by_columns(std::vector<std::string>& cards, int first, int last) {
  ordering_sort(
      static_cast<int>(cards.size()),
      [&](int a, int b) { return columns(cards[a - 1], first, last) > columns(cards[b - 1], first, last); },
      [&](int a, int b) { std::swap(cards[a - 1], cards[b - 1]); });
}

int last_column_of_key(std::string_view key_line) {
  return last_column_from(numeric_value(columns(key_line, 4, 6)));
}

DeckLoad load_deck(Console& console, const std::filesystem::path& path, const LoadOptions& options,
                   Deck& deck) {
  std::string bytes;
  try {
    bytes = read_bytes(path);
  } catch (const FileError&) {
    return DeckLoad::kNotFound;
  }
  std::vector<std::string> lines = deck_lines(bytes);
  bytes.clear();
  if (lines.empty()) return DeckLoad::kTooShort;

  deck.last_column = last_column_of_key(lines[0]);
  if (deck.last_column == 10) deck.last_column = repair_item_count(console, options.clear_repair_dialogue);
  if (lines.size() < 2) return DeckLoad::kTooShort;
  if (lines.size() - 2 > static_cast<std::size_t>(options.capacity)) return DeckLoad::kTooLarge;

  deck.key_line = padded(std::move(lines[0]), deck.last_column);
  deck.weight_line = padded(std::move(lines[1]), deck.last_column);
  deck.cards.clear();
  deck.cards.reserve(lines.size() - 2);
  for (std::size_t i = 2; i < lines.size(); ++i) deck.cards.push_back(padded(std::move(lines[i]), deck.last_column));
  return DeckLoad::kLoaded;
}

Weights build_weights(std::string_view weight_line, int last_column, std::string_view prefix) {
  Weights weights;
  weights.text = prefix;
  for (int c = 11; c <= last_column; ++c) {
    const char mark = column_char(weight_line, c);
    if (mark == ' ') {
      weights.text += '0';
      ++weights.informational;
    } else {
      weights.text += std::to_string(static_cast<unsigned char>(mark) - 64);
    }
  }
  for (int c = 11; c <= last_column; ++c) weights.total += item_weight(weights, c);
  return weights;
}

int item_weight(const Weights& weights, int column) {
  // The numeric value of one character is its digit, or 0 for anything else.
  const char c = column_char(weights.text, column);
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace tal
