#include "talcheck/cards/mark_planes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tal::talcheck {
namespace {

// The counts question by question, as the pair loop was first written.
PairCounts counted_column_by_column(const CardList& cards, int a, int b) {
  PairCounts counts;
  for (int j = 1; j <= cards.item_count(); ++j) {
    const char ma = cards.mark(a, j);
    const char mb = cards.mark(b, j);
    if (ma == ' ' && mb == ' ') ++counts.both_blank;
    else if (mb == ' ') ++counts.only_a;
    else if (ma == ' ') ++counts.only_b;
    else if (ma != mb) ++counts.different;
    else ++counts.same;
  }
  return counts;
}

struct RandomDeck {
  int cards;
  int items;
  std::string marks;  // the characters a card's columns are drawn from
};

// Cards of random marks from the alphabet; some lines end early, some run
// past the last answer column with marks that must not count.
CardList random_deck(const RandomDeck& shape, unsigned seed) {
  std::mt19937 random(seed);
  CardList cards{.file_name = "R.DOC", .key_line = "555", .last_column = shape.items + 10, .lines = {}};
  for (int n = 0; n < shape.cards; ++n) {
    std::string line = "001001" + std::to_string(100 + n % 900) + " ";
    const int length = random() % 8 == 0 ? static_cast<int>(random() % (shape.items + 1)) : shape.items + 3;
    for (int j = 0; j < length; ++j) line += shape.marks[random() % shape.marks.size()];
    cards.lines.push_back(line);
  }
  return cards;
}

std::string every_byte_but_blank() {
  std::string marks = " ";
  for (int c = 1; c < 256; ++c) {
    if (c != ' ') marks += static_cast<char>(c);
  }
  return marks;
}

TEST(MarkPlanes, EqualTheColumnByColumnCountsOnRandomDecks) {
  const std::vector<RandomDeck> shapes{
      {40, 100, " ABCDE"},
      {40, 1, " AB"},
      {40, 64, "  ABCDE"},
      {40, 65, " ABCDEabcde"},
      {60, 130, " ABCDEabcde0123456789YF"},
      {30, 37, every_byte_but_blank()},
      {30, 20, "A"},  // one mark character: a single code plane
      {30, 20, " "},  // no mark at all: no code plane
  };
  for (const RandomDeck& shape : shapes) {
    SCOPED_TRACE(shape.marks + " items " + std::to_string(shape.items));
    const CardList cards = random_deck(shape, 7);
    const MarkPlanes planes(cards);
    for (int a = 1; a <= cards.card_count(); ++a) {
      for (int b = a + 1; b <= cards.card_count(); ++b) {
        ASSERT_EQ(planes.counts(a, b), counted_column_by_column(cards, a, b)) << a << "/" << b;
      }
    }
  }
}

TEST(MarkPlanes, EqualTheColumnByColumnCountsAbove500Cards) {
  const CardList cards = random_deck({1200, 100, " ABCDEabcde12YF"}, 11);
  const MarkPlanes planes(cards);
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    const int a = 1 + static_cast<int>(random() % 1200);
    const int b = 1 + static_cast<int>(random() % 1200);
    ASSERT_EQ(planes.counts(a, b), counted_column_by_column(cards, a, b)) << a << "/" << b;
  }
}

TEST(MarkPlanes, DeckWithoutQuestionsCountsNothing) {
  const CardList cards{.file_name = "E.DOC", .key_line = "555", .last_column = 5, .lines = {"A", "B"}};
  EXPECT_EQ(MarkPlanes(cards).counts(1, 2), PairCounts{});
}

}  // namespace
}  // namespace tal::talcheck
