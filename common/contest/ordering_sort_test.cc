#include "common/contest/ordering_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace tal {
namespace {

TEST(OrderingSort, GapSequences) {
  struct Case {
    int n;
    std::vector<int> gaps;
  } cases[] = {
      {0, {}},
      {1, {}},
      {2, {1}},
      {10, {5, 3, 2, 1}},
      {50, {25, 13, 7, 4, 2, 1}},
      {100, {50, 25, 13, 7, 4, 2, 1}},
      {500, {250, 125, 63, 32, 16, 8, 4, 2, 1}},
      {501, {251, 126, 63, 32, 16, 8, 4, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ordering_gaps(c.n), c.gaps) << c.n;
}

// Entries are (key, name); the names show where equal keys end up.
std::string sorted_names(std::vector<std::pair<int, char>> entries, bool descending = false) {
  ordering_sort(
      static_cast<int>(entries.size()),
      [&](int a, int b) {
        const int ka = entries[a - 1].first, kb = entries[b - 1].first;
        return descending ? ka < kb : ka > kb;
      },
      [&](int a, int b) { std::swap(entries[a - 1], entries[b - 1]); });
  std::string names;
  for (const auto& e : entries) names += e.second;
  return names;
}

TEST(OrderingSort, EqualKeysEndInTheOrderOfTheWalk) {
  // A walk that also compared entry 1 on the way back would leave E before B.
  EXPECT_EQ(sorted_names({{2, 'A'}, {1, 'B'}, {2, 'C'}, {2, 'D'}, {1, 'E'}}), "BEADC");
  EXPECT_EQ(sorted_names({{5, 'A'}, {5, 'B'}, {5, 'C'}}), "ABC");  // equal keys never swap
  EXPECT_EQ(sorted_names({{1, 'A'}, {3, 'B'}, {2, 'C'}, {3, 'D'}}, true), "BDCA");
}

TEST(OrderingSort, EveryListEndsInOrder) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<int> keys(random() % 60);
    for (int& k : keys) k = static_cast<int>(random() % 10);
    std::vector<int> expected = keys;
    std::sort(expected.begin(), expected.end());
    ordering_sort(
        static_cast<int>(keys.size()), [&](int a, int b) { return keys[a - 1] > keys[b - 1]; },
        [&](int a, int b) { std::swap(keys[a - 1], keys[b - 1]); });
    ASSERT_EQ(keys, expected);
  }
}

TEST(OrderingSort, ParallelColumnsMoveTogether) {
  // The same walk as for whole entries: equal keys end alike.
  std::vector<int> keys{2, 1, 2, 2, 1};
  std::string names = "ABCDE";
  std::vector<std::string> tags{"a", "b", "c", "d", "e"};
  ordering_sort_columns([&](int a, int b) { return keys[a - 1] > keys[b - 1]; }, keys, names, tags);
  EXPECT_EQ(keys, (std::vector<int>{1, 1, 2, 2, 2}));
  EXPECT_EQ(names, "BEADC");
  EXPECT_EQ(tags, (std::vector<std::string>{"b", "e", "a", "d", "c"}));
}

TEST(OrderingSort, ValuesEndWhereTheExchangesPutThem) {
  // Few distinct keys, so that most entries tie: the place of every entry,
  // not only the order of the keys, must match the exchange sort's.
  std::mt19937 random(11);
  for (int trial = 0; trial < 400; ++trial) {
    const int distinct = 1 + static_cast<int>(random() % 8);
    std::vector<std::pair<int, int>> entries(random() % (trial < 390 ? 200 : 5000));
    for (std::size_t at = 0; at < entries.size(); ++at)
      entries[at] = {static_cast<int>(random() % static_cast<unsigned>(distinct)), static_cast<int>(at)};
    std::vector<std::pair<int, int>> exchanged = entries;
    ordering_sort(
        static_cast<int>(exchanged.size()),
        [&](int a, int b) { return exchanged[a - 1].first > exchanged[b - 1].first; },
        [&](int a, int b) { std::swap(exchanged[a - 1], exchanged[b - 1]); });
    ordering_sort_values(entries, [](const auto& a, const auto& b) { return a.first > b.first; });
    ASSERT_EQ(entries, exchanged) << "trial " << trial;
  }
}

}  // namespace
}  // namespace tal
