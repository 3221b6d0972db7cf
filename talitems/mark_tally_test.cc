#include "talitems/mark_tally.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tal::talitems {
namespace {

// Everything a tally holds, for comparing two.
void expect_same_tally(const MarkTally& a, const MarkTally& b) {
  ASSERT_EQ(a.cards(), b.cards());
  ASSERT_EQ(a.runs().size(), b.runs().size());
  for (std::size_t r = 0; r < a.runs().size(); ++r) {
    EXPECT_EQ(a.runs()[r].points, b.runs()[r].points) << "run " << r;
    EXPECT_EQ(a.runs()[r].high, b.runs()[r].high) << "run " << r;
    EXPECT_EQ(a.runs()[r].cards, b.runs()[r].cards) << "run " << r;
    for (std::size_t i = 0; i < a.items(); ++i) {
      for (int kind = 0; kind < kMarkKinds; ++kind) {
        ASSERT_EQ(a.count(r, i, kind), b.count(r, i, kind)) << "run " << r << ", item " << i << ", kind " << kind;
      }
    }
  }
  EXPECT_EQ(a.right_sum(), b.right_sum());
  EXPECT_EQ(a.right_squares(), b.right_squares());
}

// Counted a run at a time, the cards give the counts of adding them one by
// one: runs longer than a byte's count of cards, runs of one card, the high
// group starting inside a run, short cards and marks of every kind.
TEST(MarkTally, CardsCountedTogetherAsOneByOne) {
  std::mt19937 random(5);
  const std::string key = "ABCDE*ABCD#EABC";
  const std::vector<int> weights = {1, 2, 0, 1, 1, 3, 1, 1, 0, 2, 1, 1, 1, 1, 5};
  static constexpr char kMarks[] = {' ', 'A', 'B', 'C', 'D', 'E', '*', '#', '7', 'a'};
  std::vector<std::string> cards;
  // Equal cards make long runs, random ones short runs.
  for (int stretch = 0; stretch < 12; ++stretch) {
    std::string card;
    for (std::size_t i = 0; i < key.size(); ++i) card += kMarks[random() % 10];
    const int copies = stretch % 3 == 0 ? 300 + static_cast<int>(random() % 300) : 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < copies; ++c) cards.push_back(stretch % 4 == 1 ? card.substr(0, 6) : card);
  }
  for (const std::size_t first_high : {std::size_t{0}, cards.size() / 2, cards.size() / 3 + 1, cards.size()}) {
    MarkTally one_by_one(key, weights), together(key, weights);
    for (std::size_t k = 0; k < cards.size(); ++k) one_by_one.add_card(cards[k], k >= first_high);
    // In two stretches, as blocks of cards are taken.
    const auto marks_of = [&](std::size_t k) { return std::string_view(cards[k]); };
    together.add_cards(0, 400, marks_of, first_high);
    together.add_cards(400, cards.size(), marks_of, first_high);
    expect_same_tally(one_by_one, together);
  }
}

}  // namespace
}  // namespace tal::talitems
