// A deck file's bytes, loaded by the deck reader from a file: its card
// lines, the item count of its key card (the bytes after a Ctrl-Z, which
// the reader never reads, are the reply when the key card has none), the
// weights of its weight card, every answer card scored, the cards put in
// test-number order and ranked by score.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "common/contest/card_scoring.h"
#include "common/text/card_text.h"
#include "common/contest/deck.h"
#include "talitems/ranked_deck.h"
#include "talveron/audited_deck.h"
#include "fuzz/property.h"

namespace tal::fuzz {
namespace {

// The answer cards the scoring program's tables hold.
constexpr std::size_t kCapacity = 502;

// The lines as they should come out, each followed by LF: the text before
// a Ctrl-Z split at every CR LF, LF and CR alone, a last line without a line
// end counting too, and the empty lines at the end left out.
std::string joined_lines(std::string_view bytes) {
  std::string_view text = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    const std::size_t line_end = end == text.size() ? 0 : text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.remove_prefix(end + line_end);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (std::string_view line : lines) out += std::string(line) + '\n';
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
  WorkerPool pool(1);
  talitems::CardTable table = talitems::score_card_table(CardImages(cards), key, w, last_column, pool);
  require(table.size() == static_cast<int>(cards.size()), "every card is scored");
  talitems::rank_by_score(table, pool);
  require(std::is_sorted(table.scores.begin(), table.scores.end()), "the ranking ends in score order");
  const std::vector<std::string_view>& ranked = table.images.views();
  require(std::is_permutation(ranked.begin(), ranked.end(), cards.begin(), cards.end()),
          "the ranking moves the cards and loses none");
}

// The one file the inputs are written to, on a memory file system where
// there is one; removed when the fuzzer ends.
class DeckFile {
 public:
  DeckFile() {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (folder / "tal-deck-fuzz-XXXXXX").string();
    const int fd = mkstemp(name.data());
    require(fd >= 0, "a temporary deck file can be made", name);
    close(fd);
    path_ = name;
  }
  ~DeckFile() {
    std::error_code error;
    std::filesystem::remove(path_, error);
  }
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;

  const std::filesystem::path& holding(std::string_view bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out.flush()), "the deck file is written");
    return path_;
  }

 private:
  std::filesystem::path path_;
};

// The operator's reply to the item-count question: the bytes after the
// first Ctrl-Z up to the next LF; no reply (the program ends) without one.
std::string item_count_reply(std::string_view bytes) {
  const std::size_t ctrl_z = bytes.find('\x1a');
  if (ctrl_z == std::string_view::npos) return {};
  const std::string_view after = bytes.substr(ctrl_z + 1);
  return std::string(after.substr(0, after.find('\n')));
}

struct Loaded {
  LoadResult result;
  Deck deck;
  int questions = 0;  // how often the item-count question was asked
};

LoadOptions load_options(bool lines_as_read) {
  return {.capacity = CardCapacity(static_cast<int>(kCapacity)), .answer_cards_required = true,
          .lines_as_read = lines_as_read};
}

Loaded loaded(const std::filesystem::path& path, std::string_view bytes, bool lines_as_read) {
  Loaded l{{DeckLoad::kLoaded, {}}, {}, 0};
  l.result = load_deck(
      path, load_options(lines_as_read),
      [&](std::string_view) {
        ++l.questions;
        return item_count_reply(bytes);
      },
      l.deck);
  return l;
}

// The load with the answer cards in one block of text gives what the load
// into one string per card gave.
void check_one_block(const std::filesystem::path& path, std::string_view bytes, const Loaded& by_lines,
                     bool lines_as_read) {
  Deck deck;
  CardImages cards;
  const LoadResult result =
      load_deck(path, load_options(lines_as_read), [&](std::string_view) { return item_count_reply(bytes); }, deck,
                cards);
  require(result.outcome == by_lines.result.outcome && result.reason == by_lines.result.reason,
          "both forms of the load end alike", bytes);
  if (result.outcome != DeckLoad::kLoaded) return;
  require(deck.key_line == by_lines.deck.key_line && deck.weight_line == by_lines.deck.weight_line &&
              deck.last_column == by_lines.deck.last_column && deck.cards.empty(),
          "both forms keep the key and weight cards alike");
  require(std::equal(cards.views().begin(), cards.views().end(), by_lines.deck.cards.begin(), by_lines.deck.cards.end()),
          "both forms keep the answer cards alike");
}

// What the load must give for the lines the file holds.
void check_load(const Loaded& l, const std::vector<std::string>& lines, std::string_view bytes) {
  const bool key_without_count = !lines.empty() && last_column_of_key(lines[0]) == 10;
  require(l.questions == (key_without_count ? 1 : 0), "the item count is asked once, when the key card has none",
          lines.empty() ? std::string() : lines[0]);
  DeckLoad expected = DeckLoad::kLoaded;
  if (lines.empty()) {
    expected = DeckLoad::kTooShort;
  } else if (key_without_count && item_count_reply(bytes).empty()) {
    expected = DeckLoad::kEnded;
  } else if (lines.size() == 1) {
    expected = DeckLoad::kTooShort;
  } else if (lines.size() == 2) {
    expected = DeckLoad::kNoAnswerCards;
  } else if (lines.size() - 2 > kCapacity) {
    expected = DeckLoad::kTooLarge;
  }
  require(l.result == expected, "the load's outcome follows the lines the file holds", bytes);
  if (expected != DeckLoad::kLoaded) return;
  if (key_without_count) {
    require(l.deck.last_column >= 10 && l.deck.last_column <= 110, "a typed item count is 0 to 100 items");
  } else {
    require(l.deck.last_column == last_column_of_key(lines[0]), "the key card's count gives the last column");
  }
}

void check_lines_kept(const Deck& deck, const std::vector<std::string>& lines, bool lines_as_read) {
  const auto kept = [&](const std::string& line) {
    return lines_as_read ? line : padded(line, deck.last_column);
  };
  require(deck.key_line == kept(lines[0]) && deck.weight_line == kept(lines[1]), "key and weight cards are kept");
  require(deck.cards.size() == lines.size() - 2, "every further line is an answer card");
  for (std::size_t i = 0; i < deck.cards.size(); ++i) {
    require(deck.cards[i] == kept(lines[i + 2]), "an answer card is its line, padded when scoring wants it");
  }
}

}  // namespace
}  // namespace tal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tal;
  using namespace tal::fuzz;
  static const DeckFile file;
  const std::string_view input = as_text(data, size);
  // The bytes after the first Ctrl-Z answer the item-count question; the
  // deck file holds the input up to that mark, so that no text follows it
  // there (the reader refuses a deck with text after its end mark).
  const std::size_t mark = input.find('\x1a');
  const std::string_view bytes = input.substr(0, mark == std::string_view::npos ? input.size() : mark + 1);
  const std::vector<std::string> lines = deck_lines(bytes);
  check_lines(bytes, lines);

  const std::filesystem::path& path = file.holding(bytes);
  const Loaded as_read = loaded(path, input, true);
  check_load(as_read, lines, input);
  Loaded scoring = loaded(path, input, false);
  check_load(scoring, lines, input);
  check_one_block(path, input, as_read, true);
  check_one_block(path, input, scoring, false);
  if (scoring.result.outcome != DeckLoad::kLoaded) return 0;
  check_lines_kept(as_read.deck, lines, true);
  check_lines_kept(scoring.deck, lines, false);

  Deck& deck = scoring.deck;
  const int last_column = deck.last_column;
  require(last_column >= -32768 && last_column <= kMostItems + 10, "the last answer column is bounded");
  const Weights weights = build_weights(deck.weight_line, last_column, "000000000 ");
  check_weights(weights, deck.weight_line, last_column);

  const float factor = score_factor(weights.total);
  for (const std::string& card : deck.cards) {
    require(static_cast<int>(card.size()) >= last_column, "a card is padded to the last answer column");
    check_score(score_card(card, deck.key_line, weights, last_column, factor), card, weights, last_column);
  }
  check_orders(std::move(deck.cards), deck.key_line, weights, last_column);
  return 0;
}
