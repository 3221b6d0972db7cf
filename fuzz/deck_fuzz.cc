// A deck file's bytes: its card lines, the item count of its key card, the
// weights of its weight card, every answer card scored, the cards put in
// test-number order and ranked by score.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/card_scoring.h"
#include "common/card_text.h"
#include "common/deck.h"
#include "talitems/scored_deck.h"
#include "talveron/scored_deck.h"
#include "fuzz/property.h"

namespace tal::fuzz {
namespace {

// The answer cards the scoring program's tables hold.
constexpr std::size_t kCapacity = 502;

// The lines as they should come out, each followed by LF: the text before
// a Ctrl-Z split at every LF, a last line without one counting too, and one
// CR dropped from the end of each line.
std::string joined_lines(std::string_view bytes) {
  std::string_view text = bytes.substr(0, bytes.find('\x1a'));
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out += std::string(line) + '\n';
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

void check_lines(std::string_view bytes, const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + '\n';
  require(joined == joined_lines(bytes), "the lines are the text up to a Ctrl-Z, split at its line ends");
}

void check_weights(const Weights& w, std::string_view weight_line, int last_column) {
  const int items = std::max(last_column - 10, 0);
  require(w.text.rfind("000000000 ", 0) == 0, "the weight string starts with the prefix");
  int blanks = 0;
  for (int c = 11; c <= last_column; ++c) blanks += column_char(weight_line, c) == ' ';
  require(w.informational == blanks, "every blank weight is an informational item");
  require(w.total >= 0 && w.total <= 9 * items, "each item weighs 0 to 9");
}

void check_score(const CardScore& s, std::string_view card, const Weights& w, int last_column) {
  const int items = std::max(last_column - 10, 0);
  require(static_cast<int>(s.results.size()) == items, "one result per item");
  int weighted = 0;
  for (int c = 11; c <= last_column; ++c) {
    const char code = s.results[static_cast<std::size_t>(c - 11)];
    require(code == '0' || code == '1' || code == '2', "results are 0, 1 or 2");
    require((code == '1') == (column_char(card, c) == ' '), "a blank mark and only a blank gives 1");
    weighted += item_weight(w, c) > 0;
  }
  require(s.right + s.blank + s.wrong == weighted, "every weighted item is right, blank or wrong");
  require(s.points >= 0 && s.points <= 2 * w.total, "points lie between 0 and twice the total weight");
  require(s.marked >= 0 && s.marked <= w.total, "the marked weight is at most the total weight");
  if (w.total == 0) {
    require(s.score == 0.0f, "a deck without weight scores 0");
  } else {
    // The single-precision factor may round up, so 100 can be passed by a trifle.
    require(s.score >= 0.0f && s.score <= 100.0001f, "scores are percentages");
  }
}

void check_orders(std::vector<std::string> cards, const std::string& key, const Weights& w, int last_column) {
  talveron::order_by_test_number(cards);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const int number = talveron::test_number_of(cards[i]);
    require(number >= -32768 && number <= 32767, "a test number is held in 16 bits");
    if (i > 0) require(columns(cards[i - 1], 7, 9) <= columns(cards[i], 7, 9), "cards end in test-number order");
  }
  talitems::CardTable table = talitems::score_card_table(cards, key, w, last_column);
  require(table.size() == static_cast<int>(cards.size()), "every card is scored");
  talitems::rank_by_score(table);
  require(std::is_sorted(table.scores.begin(), table.scores.end()), "the ranking ends in score order");
  require(std::is_permutation(table.images.begin(), table.images.end(), cards.begin(), cards.end()),
          "the ranking moves the cards and loses none");
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  const std::string_view bytes = as_text(data, size);
  std::vector<std::string> lines = deck_lines(bytes);
  check_lines(bytes, lines);
  if (lines.size() < 2 || lines.size() - 2 > kCapacity) return 0;

  // A key card without a count would get the repair dialogue; it is
  // scored with no items here.
  const int last_column = last_column_of_key(lines[0]);
  require(last_column >= -32768 && last_column <= kMostItems + 10, "the last answer column is bounded");
  const std::string key = padded(lines[0], last_column);
  const Weights weights = build_weights(padded(lines[1], last_column), last_column, "000000000 ");
  check_weights(weights, padded(lines[1], last_column), last_column);

  const float factor = score_factor(weights.total);
  std::vector<std::string> cards;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    cards.push_back(padded(std::move(lines[i]), last_column));
    require(static_cast<int>(cards.back().size()) >= last_column, "a card is padded to the last answer column");
    check_score(score_card(cards.back(), key, weights, last_column, factor), cards.back(), weights, last_column);
  }
  check_orders(std::move(cards), key, weights, last_column);
  return 0;
}
