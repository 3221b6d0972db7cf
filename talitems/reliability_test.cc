#include "talitems/reliability.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tal::talitems {
namespace {

// Cards given by their result codes ("2" right, "1" blank, "0" wrong; a
// short string is wrong in the items it lacks) and the items' weights.
struct CodeDeck {
  std::vector<std::string> results;
  std::vector<int> weights;
};

// The deck as marks on a key of A's: a right answer marks A, a blank
// nothing, a wrong answer B.
MarkTally tally_of(const CodeDeck& deck) {
  MarkTally tally(std::string(deck.weights.size(), 'A'), deck.weights);
  for (const std::string& codes : deck.results) {
    std::string marks(deck.weights.size(), 'B');
    for (std::size_t i = 0; i < codes.size() && i < marks.size(); ++i) marks[i] = codes[i] == '2' ? 'A' : codes[i] == '1' ? ' ' : 'B';
    tally.add_card(marks, false);
  }
  return tally;
}

Reliability reliability(const CodeDeck& deck) {
  const MarkTally tally = tally_of(deck);
  return talitems::reliability(tally, tally_sums(tally));
}

std::optional<double> alpha(const CodeDeck& deck) {
  const MarkTally tally = tally_of(deck);
  return talitems::alpha(tally, tally_sums(tally));
}

std::optional<double> kr20(const CodeDeck& deck) {
  const MarkTally tally = tally_of(deck);
  return talitems::kr20(tally, tally_sums(tally));
}

// Four cards, four items of weights 1, 2, 0 and 1; item 3 is informational.
// On the weighted items 1, 2 and 4 the cards have 111, 110, 100 and 000
// right, the rest wrong, so their points are 8, 6, 2 and 0 of 8.
//
// KR-20: p = 3/4, 2/4, 1/4, so the sum of p x q is (3 + 4 + 3) / 16 = 0.625.
// The numbers right are 3, 2, 1, 0: mean 1.5, variance 5 / 4 = 1.25.
// KR-20 = 3/2 x (1 - 0.625 / 1.25) = 0.75.
// Alpha: the item points are 2 or 0, 4 or 0, 2 or 0; item variances
// 4 p q = 3/4, 16 x 4/16 = 4, 3/4, in sum 5.5. The totals 8, 6, 2, 0 have
// mean 4 and variance 40 / 4 = 10. Alpha = 3/2 x (1 - 5.5 / 10) = 0.675.
// Percent scores 100, 75, 25, 0: mean 50, sd = sqrt(6250 / 3) = 45.6435;
// sem = 45.6435 x sqrt(1 - 0.675) = 26.0208.
// Counting item 3 as well would give KR-20 = 4/3 x (1 - 0.875 / 2.5) = 0.8667.
CodeDeck small_deck() { return {{"2222", "2220", "2000", "0000"}, {1, 2, 0, 1}}; }

TEST(Reliability, SmallDeckWorkedByHand) {
  const Reliability r = reliability(small_deck());
  ASSERT_TRUE(r.mean && r.sd && r.kr20 && r.alpha && r.sem);
  EXPECT_NEAR(*r.mean, 50.0, 1e-12);
  EXPECT_NEAR(*r.sd, 45.643546, 1e-6);
  EXPECT_NEAR(*r.kr20, 0.75, 1e-12);
  EXPECT_NEAR(*r.alpha, 0.675, 1e-12);
  EXPECT_EQ(four_decimals(r.sem), "26.0208");
}

TEST(Reliability, AlphaEqualsKr20WhenEveryWeightIsEqualAndNoItemIsBlank) {
  CodeDeck deck = small_deck();
  deck.weights = {3, 3, 0, 3};
  EXPECT_NEAR(*alpha(deck), *kr20(deck), 1e-12);
  // A blank earns its weight in alpha, and is not right in KR-20.
  deck.results[3] = "1000";
  EXPECT_NE(*alpha(deck), *kr20(deck));
}

TEST(Reliability, AnItemEveryoneGotRightCountsButAddsNoVariance) {
  // A fifth item of weight 1, right on every card: k = 4, the sums stay.
  // KR-20 = 4/3 x 0.5 = 0.6667, alpha = 4/3 x 0.45 = 0.6; the points are
  // 10, 8, 4, 2 of 10, the percent scores 100, 80, 40, 20 with
  // sd = sqrt(4000 / 3) = 36.5148 and sem = 36.5148 x sqrt(0.4) = 23.0940.
  CodeDeck deck = small_deck();
  for (auto& codes : deck.results) codes += '2';
  deck.weights.push_back(1);
  const Reliability r = reliability(deck);
  EXPECT_NEAR(*r.kr20, 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(*r.alpha, 0.6, 1e-12);
  EXPECT_EQ(four_decimals(r.sd), "36.5148");
  EXPECT_EQ(four_decimals(r.sem), "23.0940");
}

TEST(Reliability, UndefinedValuesAreEmpty) {
  const CodeDeck deck = small_deck();
  const struct {
    const char* why;
    CodeDeck results;
    bool mean;
    bool sd;
  } cases[] = {
      {"no cards", {{}, deck.weights}, false, false},
      {"one card", {{deck.results[0]}, deck.weights}, true, false},
      {"all cards equal", {{deck.results[1], deck.results[1], deck.results[1]}, deck.weights}, true, true},
      {"one weighted item", {deck.results, {0, 2, 0, 0}}, true, true},
      {"no items", {{"", ""}, {}}, true, true},
  };
  for (const auto& c : cases) {
    const Reliability r = reliability(c.results);
    EXPECT_EQ(r.mean.has_value(), c.mean) << c.why;
    EXPECT_EQ(r.sd.has_value(), c.sd) << c.why;
    EXPECT_FALSE(r.kr20) << c.why;
    EXPECT_FALSE(r.alpha) << c.why;
    EXPECT_FALSE(r.sem) << c.why;
  }
}

TEST(Reliability, ShortResultStringsCountTheirMissingItemsAsWrong) {
  CodeDeck ragged = small_deck();
  ragged.results[2] = "2";
  ragged.results[3] = "";
  EXPECT_EQ(kr20(ragged), kr20(small_deck()));
  EXPECT_EQ(alpha(ragged), alpha(small_deck()));
  EXPECT_EQ(reliability(ragged).mean, reliability(small_deck()).mean);
  EXPECT_EQ(reliability(ragged).sd, reliability(small_deck()).sd);
}

TEST(Reliability, StandardErrorFromTheDeviationAndAlphaAsShown) {
  const struct {
    std::optional<double> sd;
    std::optional<double> alpha;
    std::string sem;
  } cases[] = {
      // 36.0844 x sqrt(0.49), not 36.08439 x sqrt(0.49).
      {36.08439, 0.51, "25.2591"},
      // 10 x sqrt(1 - 0.1235) = 9.3622, where the unrounded 0.12345 would
      // give 9.3624.
      {10.0, 0.12345, "9.3622"},
      {12.5, 1.00001, "0.0000"},
      {12.5, -0.00001, "12.5000"},  // alpha shows as 0.0000
      {12.5, -0.0001, ""},
      {12.5, std::nullopt, ""},
      {std::nullopt, 0.5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(four_decimals(standard_error(c.sd, c.alpha)), c.sem) << c.sem;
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
