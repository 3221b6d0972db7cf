#include "common/contest/deck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/text/card_text.h"
#include "common/files/line_reader.h"
#include "common/text/numeric.h"
#include "common/contest/field_order.h"

namespace tal {

std::vector<std::string> deck_lines(std::string_view bytes) {
  LineReader reader(bytes, EmptyLinesAtEnd::kDropped);
  return remaining_lines(reader);
}

namespace {

// Item count + 10 from a real count. A key card's three columns cannot ask
// for more than 999 items; anything larger (an exponent such as 9E9) is cut
// to that so a misread card cannot exhaust the memory. A count below one
// item ("-50") is none: column 10, the last before the answers.
int last_column_from(double count) {
  const double column = round_half_even(count + 10.0);
  if (std::isnan(column)) return 10;
  return static_cast<int>(std::clamp(column, 10.0, static_cast<double>(kMostItems + 10)));
}

// A card image made in one piece: the line padded with blanks to `width`
// columns, or the line whole when it reaches that far (or width is 0).
std::string padded(std::string_view line, int width) {
  if (width <= 0 || line.size() >= static_cast<std::size_t>(width)) return std::string(line);
  std::string image;
  image.reserve(static_cast<std::size_t>(width));
  image.append(line);
  image.append(static_cast<std::size_t>(width) - line.size(), ' ');
  return image;
}

// The width a card image is padded to: the last answer column, or none
// when the lines are kept as read.
int kept_width(const LoadOptions& options, int last_column) { return options.lines_as_read ? 0 : last_column; }

// A card image as the options keep it.
std::string kept(std::string_view line, const LoadOptions& options, int last_column) {
  return padded(line, kept_width(options, last_column));
}

// One answer card kept, in either form of the deck's cards.
void keep_card(std::vector<std::string>& cards, std::string_view line, int width) {
  cards.push_back(padded(line, width));
}
void keep_card(CardImages& cards, std::string_view line, int width) { cards.append(line, width); }

// Why no further line came, when the reader did not simply reach the end.
LoadResult reading_stopped(const LineReader& reader, DeckLoad at_the_end) {
  switch (reader.state()) {
    case LineReader::State::kNotFound:
      return {DeckLoad::kNotFound, {}};
    case LineReader::State::kUnreadable:
      return {DeckLoad::kUnreadable, reader.error()};
    case LineReader::State::kTooLarge:
      return {DeckLoad::kTooLarge, {}};
    case LineReader::State::kReading:
    case LineReader::State::kEnded:
      break;
  }
  return {at_the_end, {}};
}

// The last answer column the key card gives, or the one the operator types
// when it gives none (a typed count is taken as 0 to 100 items); nothing
// after an empty reply, which ends the load. A reply without digits, or
// below 1, gives 0 items and is not asked again.
std::optional<int> settled_last_column(std::string_view key_line, const ItemCountQuestion& ask_item_count) {
  const int from_card = last_column_of_key(key_line);
  if (from_card != 10) return from_card;
  const std::string reply = ask_item_count ? ask_item_count(columns(key_line, 4, 6)) : std::string();
  if (reply.empty()) return std::nullopt;
  return std::min(last_column_from(numeric_value(reply)), 110);
}

// Decks from this size on are ordered on the worker pool.
constexpr std::size_t kCardsForWorkers = 20000;

// Workers for ordering a deck, only where it is large enough to repay
// starting them.
int ordering_workers(std::size_t cards) { return cards >= kCardsForWorkers ? 0 : 1; }

// The load itself, for both forms of the answer cards: into deck.cards, or
// into `cards` with deck.cards left empty.
template <class Cards>
LoadResult load_cards(const std::filesystem::path& path, const LoadOptions& options,
                      const ItemCountQuestion& ask_item_count, Deck& deck, Cards& cards, FileSystem& files) {
  LineReader reader(path, kLargestDeckBytes, EmptyLinesAtEnd::kDropped, files);
  std::string_view line;
  if (!reader.next(line)) return reading_stopped(reader, DeckLoad::kTooShort);
  const std::optional<int> last_column = settled_last_column(line, ask_item_count);
  if (!last_column) return {DeckLoad::kEnded, {}};
  deck.last_column = *last_column;
  deck.key_line = kept(line, options, deck.last_column);
  if (!reader.next(line)) return reading_stopped(reader, DeckLoad::kTooShort);
  deck.weight_line = kept(line, options, deck.last_column);

  const int width = kept_width(options, deck.last_column);
  deck.cards.clear();
  cards.clear();
  while (reader.next(line)) {
    if (cards.size() == static_cast<std::size_t>(options.capacity.cards())) return {DeckLoad::kTooLarge, {}};
    keep_card(cards, line, width);
  }
  if (reader.state() != LineReader::State::kEnded) return reading_stopped(reader, DeckLoad::kLoaded);
  if (cards.empty() && options.answer_cards_required) return {DeckLoad::kNoAnswerCards, {}};
  return {DeckLoad::kLoaded, {}};
}

}  // namespace

void order_by_columns(std::vector<std::string>& cards, int first, int last) {
  WorkerPool pool(ordering_workers(cards.size()));
  const std::vector<std::uint32_t> order = field_ordering(cards, first, last, pool);
  std::vector<std::string> ordered;
  ordered.reserve(cards.size());
  for (const std::uint32_t card : order) ordered.push_back(std::move(cards[card]));
  cards = std::move(ordered);
}

void order_by_columns(CardImages& cards, int first, int last, WorkerPool& workers) {
  cards.put_in_order(field_ordering(cards.views(), first, last, workers), workers);
}

void order_by_columns(CardImages& cards, int first, int last) {
  WorkerPool pool(ordering_workers(cards.size()));
  order_by_columns(cards, first, last, pool);
}

int last_column_of_key(std::string_view key_line) {
  return last_column_from(numeric_value(columns(key_line, 4, 6)));
}

LoadResult load_deck(const std::filesystem::path& path, const LoadOptions& options,
                     const ItemCountQuestion& ask_item_count, Deck& deck, FileSystem& files) {
  return load_cards(path, options, ask_item_count, deck, deck.cards, files);
}

LoadResult load_deck(const std::filesystem::path& path, const LoadOptions& options,
                     const ItemCountQuestion& ask_item_count, Deck& deck, CardImages& cards, FileSystem& files) {
  return load_cards(path, options, ask_item_count, deck, cards, files);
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
