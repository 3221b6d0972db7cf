#include "talitems/reliability.h"

#include <gtest/gtest.h>

#include <limits>

namespace tal::talitems {
namespace {

constexpr bool R = true;
constexpr bool o = false;

// Four cards, four items of weights 1, 2, 0 and 1; item 3 is informational.
// On the weighted items 1, 2 and 4 the cards have 111, 110, 100 and 000.
//
// KR-20: p = 3/4, 2/4, 1/4, so the sum of p x q is (3 + 4 + 3) / 16 = 0.625.
// The numbers right are 3, 2, 1, 0: mean 1.5, variance 5 / 4 = 1.25.
// KR-20 = 3/2 x (1 - 0.625 / 1.25) = 0.75.
// Alpha: item variances w^2 p q = 3/16, 4 x 4/16 = 1, 3/16, in sum 1.375.
// The weighted totals are 4, 3, 1, 0: mean 2, variance 10 / 4 = 2.5.
// Alpha = 3/2 x (1 - 1.375 / 2.5) = 0.675.
// Percent scores 90, 70, 50, 30: sd = sqrt(2000 / 3) = 25.8199;
// sem = 25.8199 x sqrt(1 - 0.675) = 14.7196.
// Counting item 3 as well would give KR-20 = 4/3 x (1 - 0.875 / 2.5) = 0.8667.
ItemResults small_deck() { return {{{R, R, R, R}, {R, R, R, o}, {R, o, o, o}, {o, o, o, o}}, {1, 2, 0, 1}}; }
const std::vector<double> kPercents{90, 70, 50, 30};

TEST(Reliability, SmallDeckWorkedByHand) {
  const Reliability r = reliability(small_deck(), kPercents);
  ASSERT_TRUE(r.kr20 && r.alpha && r.sem);
  EXPECT_NEAR(*r.kr20, 0.75, 1e-12);
  EXPECT_NEAR(*r.alpha, 0.675, 1e-12);
  EXPECT_NEAR(*r.sem, 14.719601, 1e-6);
}

TEST(Reliability, AlphaEqualsKr20WhenEveryWeightIsEqual) {
  ItemResults deck = small_deck();
  deck.weights = {3, 3, 0, 3};
  EXPECT_NEAR(*alpha(deck), *kr20(deck), 1e-12);
}

TEST(Reliability, AnItemEveryoneGotRightCountsButAddsNoVariance) {
  // A fifth item of weight 1, right on every card: k = 4, the sums stay.
  // KR-20 = 4/3 x 0.5 = 0.6667, alpha = 4/3 x 0.45 = 0.6,
  // sem = sqrt(2000 / 3 x 0.4) = 16.3299.
  ItemResults deck = small_deck();
  for (auto& row : deck.right) row.push_back(R);
  deck.weights.push_back(1);
  const Reliability r = reliability(deck, kPercents);
  EXPECT_NEAR(*r.kr20, 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(*r.alpha, 0.6, 1e-12);
  EXPECT_NEAR(*r.sem, 16.329932, 1e-6);
}

TEST(Reliability, UndefinedValuesAreEmpty) {
  const ItemResults deck = small_deck();
  const struct {
    const char* why;
    ItemResults results;
    std::vector<double> percents;
  } cases[] = {
      {"no cards", {{}, deck.weights}, {}},
      {"one card", {{deck.right[0]}, deck.weights}, {90}},
      {"all cards equal", {{deck.right[1], deck.right[1], deck.right[1]}, deck.weights}, {70, 70, 70}},
      {"one weighted item", {deck.right, {0, 2, 0, 0}}, kPercents},
      {"no items", {{{}, {}}, {}}, {50, 50}},
  };
  for (const auto& c : cases) {
    const Reliability r = reliability(c.results, c.percents);
    EXPECT_FALSE(r.kr20) << c.why;
    EXPECT_FALSE(r.alpha) << c.why;
    EXPECT_FALSE(r.sem) << c.why;
  }
  EXPECT_FALSE(standard_error({70}, 0.5));
}

TEST(Reliability, ShortRowsCountTheirMissingItemsAsNotRight) {
  ItemResults ragged = small_deck();
  ragged.right[2] = {R};
  ragged.right[3] = {};
  EXPECT_EQ(kr20(ragged), kr20(small_deck()));
  EXPECT_EQ(alpha(ragged), alpha(small_deck()));
}

TEST(Reliability, FourDecimals) {
  const struct {
    std::optional<double> value;
    std::string text;
  } cases[] = {
      {0.75, "0.7500"},
      {2.0 / 3.0, "0.6667"},
      {-0.125, "-0.1250"},
      {-0.00001, "0.0000"},
      {14.7196014, "14.7196"},
      {std::nullopt, ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(four_decimals(c.value), c.text);
}

}  // namespace
}  // namespace tal::talitems
