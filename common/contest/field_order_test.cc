#include "common/contest/field_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/contest/deck.h"
#include "common/contest/ordering_sort.h"

namespace tal {
namespace {

// The ordering sort on the card images themselves, each carrying its index.
std::vector<std::uint32_t> ordering_on_images(const std::vector<std::string>& cards, int first, int last) {
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  for (std::size_t at = 0; at < cards.size(); ++at) entries.emplace_back(cards[at], static_cast<std::uint32_t>(at));
  ordering_sort_values(entries, [&](const auto& a, const auto& b) {
    return card_field(a.first, first, last) > card_field(b.first, first, last);
  });
  std::vector<std::uint32_t> order;
  for (const auto& entry : entries) order.push_back(entry.second);
  return order;
}

// Cards of every length up to `longest` from a few characters, so that
// fields tie often, end early or are cut short: NUL (a padded key's own
// filler), blank, letters and a byte above 127.
std::vector<std::string> random_cards(std::mt19937& random, std::size_t count, int longest) {
  static constexpr char kCharacters[] = {'\0', ' ', 'A', 'B', '\xe9'};
  std::vector<std::string> cards(count);
  for (std::string& card : cards) {
    // Most cards reach past the field, some end inside it or before it.
    const int length = random() % 4 == 0 ? static_cast<int>(random() % (longest + 1)) : longest;
    for (int c = 0; c < length; ++c) card += kCharacters[random() % (c % 3 == 0 ? 5 : 2)];
  }
  return cards;
}

TEST(FieldOrder, FieldsAreCutAsColumnsCutsThem) {
  EXPECT_EQ(card_field("ABCDEFG", 2, 4), "BCD");
  EXPECT_EQ(card_field("ABCDEFG", 0, 2), "AB");
  EXPECT_EQ(card_field("ABCDEFG", -5, 1), "A");
  EXPECT_EQ(card_field("ABCDEFG", 6, 9), "FG");
  EXPECT_EQ(card_field("ABCDEFG", 8, 9), "");
  EXPECT_EQ(card_field("ABCDEFG", 4, 3), "");
  EXPECT_EQ(card_field("", 1, 9), "");
}

// The order of the ordering sort on the images, equal fields included, for
// every kind of field: packed in one number's worth, in two, at the widest
// packed width and past it (compared as text), empty or before the first
// column.
TEST(FieldOrder, SameOrderAsTheSortOnTheCardImages) {
  struct Field {
    int first, last;
  } fields[] = {{1, 1}, {1, 3}, {2, 8}, {1, 9}, {0, 9}, {3, 17}, {1, 16}, {2, 31}, {5, 4}, {40, 45}};
  std::mt19937 random(2024);
  WorkerPool one(1);
  for (const std::size_t count : {0u, 1u, 2u, 10u, 1000u}) {
    for (const Field& f : fields) {
      for (int trial = 0; trial < 3; ++trial) {
        const std::vector<std::string> cards = random_cards(random, count, 1 + static_cast<int>(random() % 34));
        ASSERT_EQ(field_ordering(cards, f.first, f.last, one), ordering_on_images(cards, f.first, f.last))
            << count << " cards, columns " << f.first << "-" << f.last;
      }
    }
  }
}

// Fields of every byte value, too many kinds for a field of more than a
// few columns to become one whole number: ranked by their bytes packed in
// two numbers, or as text past the widest packed width.
TEST(FieldOrder, SameOrderWithEveryByteValue) {
  std::mt19937 random(31);
  WorkerPool pool(3);
  for (const auto& [first, last] : {std::pair{1, 2}, std::pair{1, 9}, std::pair{3, 17}, std::pair{1, 20}}) {
    std::vector<std::string> cards(3000);
    for (std::string& card : cards) {
      const int length = random() % 5 == 0 ? static_cast<int>(random() % 22) : 22;
      // Few leading characters, so that fields often tie and share a start.
      for (int c = 0; c < length; ++c) card += static_cast<char>(c % 4 == 0 ? random() % 256 : random() % 3);
    }
    ASSERT_EQ(field_ordering(cards, first, last, pool), ordering_on_images(cards, first, last))
        << "columns " << first << "-" << last;
  }
}

// With any number of workers sharing out the wide passes' chains, and on
// decks whose passes are wide enough to be shared out.
TEST(FieldOrder, SameOrderOnAFullDeckWithAnyNumberOfWorkers) {
  std::mt19937 random(99);
  for (const auto& [first, last] : {std::pair{1, 9}, std::pair{1, 20}}) {
    const std::vector<std::string> cards = random_cards(random, 100000, 22);
    const std::vector<std::uint32_t> want = ordering_on_images(cards, first, last);
    for (const int threads : {1, 2, 7}) {
      WorkerPool pool(threads);
      ASSERT_EQ(field_ordering(cards, first, last, pool), want) << first << "-" << last << ", " << threads << " workers";
    }
  }
}

// On one worker and on several, whose passes then gather each chain into a
// row of its own, for lists too short for some workers to have a chain.
TEST(FieldOrder, KeysOrderAsTheSortOnTheKeys) {
  std::mt19937 random(7);
  for (const std::size_t count : {0u, 1u, 2u, 3u, 10u, 129u, 700u, 5000u}) {
    std::vector<std::uint32_t> keys(count);
    for (std::uint32_t& key : keys) key = random() % 40 == 0 ? 0xffffffffu : static_cast<std::uint32_t>(random() % 50);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (std::size_t at = 0; at < count; ++at) entries.emplace_back(keys[at], static_cast<std::uint32_t>(at));
    ordering_sort_values(entries, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> want;
    for (const auto& entry : entries) want.push_back(entry.second);
    for (const int threads : {1, 3, 16}) {
      WorkerPool pool(threads);
      EXPECT_EQ(ordering_of_keys(keys, pool), want) << count << " keys, " << threads << " workers";
    }
  }
}

TEST(FieldOrder, OrderByColumnsMovesEveryCardToItsPlace) {
  std::vector<std::string> cards{"300 c", "100 a", "2", "100 b", "", "300 a"};
  order_by_columns(cards, 1, 3);
  // Worked by hand with the gaps 3, 2, 1: the first exchange of gap 3 puts
  // "100 b" ahead of "100 a", and "300 c" walks past "2" but never past the
  // equal "300 a".
  EXPECT_EQ(cards, (std::vector<std::string>{"", "100 b", "100 a", "2", "300 c", "300 a"}));
}

}  // namespace
}  // namespace tal
