// The item review against a deck worked by hand, against a direct
// computation on generated decks, and on decks made to show one fault.
#include "talitems/item_review.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "common/text/card_text.h"
#include "talitems/tally_sums.h"
#include "tests/skill_deck.h"

namespace tal::talitems {
namespace {

using tal::testing::ranked_deck;
using tal::testing::skill_deck;
using tal::testing::SkillDeckShape;

constexpr double kFourDecimals = 5e-5;

// Key ABC, every weight 1 (right 2, blank 1, wrong 0):
//   card   marks  points  total T
//   1      ABC    2 2 2   6
//   2      ABD    2 2 0   4
//   3      A D    2 1 0   3
//   4      BCC    0 0 2   2
// Mean T 3.75, sum of squared deviations 8.75. Items (mean, squared
// deviations): 1 (1.5, 3), 2 (1.25, 2.75), 3 (1, 4); their sum 9.75.
// Alpha = 3/2 (1 - 9.75/8.75) = -0.171429.
// Rest scores R = T - x and products of deviations with x:
//   item 1: R 4 2 1 2, mean 2.25, SS 4.75, cross 0.5:
//           r = 0.5 / sqrt(3 x 4.75) = 0.132453; without it 2 (1 - 6.75/4.75) = -0.842105
//   item 2: R 4 2 2 2, mean 2.5, SS 3, cross 1.5:
//           r = 1.5 / sqrt(2.75 x 3) = 0.522233; without it 2 (1 - 7/3) = -2.666667
//   item 3: R 4 4 3 0, mean 2.75, SS 10.75, cross -3:
//           r = -3 / sqrt(4 x 10.75) = -0.457496; without it 2 (1 - 5.75/10.75) = 0.930233
// Item 3's options against R: C (cards 1, 4) has deviations .5 -.5 -.5 .5,
// cross -1.5, SS 1: pb = -1.5 / sqrt(10.75) = -0.457496; D (cards 2, 3) the
// opposite, +0.457496. Mean percent (T x 100 / 6): C 66.6667, D 58.3333.
// Item 2, option C (card 4): cross with R -0.5, SS .75: -0.5 / 1.5 = -0.3333.
// Groups: round(0.27 x 4) = 1: the upper holds card 1, the lower card 4.
// D = share right upper - lower: item 1 1 - 0, item 2 1 - 0, item 3 1 - 1.
TestReview hand_worked() {
  return review_items(ranked_deck("555003000 ABC", "666000000 AAA",
                                 {"001001001 ABC", "001001002 ABD", "001001003 A D", "001001004 BCC"}));
}

TEST(ItemReview, HandWorkedDeck) {
  const TestReview r = hand_worked();
  ASSERT_EQ(r.items.size(), 3u);
  EXPECT_EQ(r.cards, 4);
  EXPECT_EQ(r.upper_size, 1);
  EXPECT_EQ(r.lower_size, 1);
  EXPECT_NEAR(*r.alpha, -0.171429, 1e-6);
  const double rest[] = {0.132453, 0.522233, -0.457496};
  const double without[] = {-0.842105, -2.666667, 0.930233};
  const double d[] = {1.0, 1.0, 0.0};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1));
    EXPECT_NEAR(*r.items[i].rest_r, rest[i], 1e-6);
    EXPECT_NEAR(*r.items[i].alpha_if_deleted, without[i], 1e-6);
    EXPECT_NEAR(*r.items[i].upper_lower_d, d[i], 1e-12);
  }
  const ItemReview& third = r.items[2];
  EXPECT_EQ(third.key_option, 3);
  EXPECT_NEAR(*third.options[3].point_biserial, -0.457496, 1e-6);
  EXPECT_NEAR(*third.options[4].point_biserial, 0.457496, 1e-6);
  EXPECT_NEAR(*third.options[3].mean_score, 66.666667, 1e-5);
  EXPECT_NEAR(*third.options[4].mean_score, 58.333333, 1e-5);
  EXPECT_EQ(third.options[3].upper, 1);
  EXPECT_EQ(third.options[3].lower, 1);
  EXPECT_FALSE(third.options[1].point_biserial);  // nobody chose A
  EXPECT_NEAR(*r.items[1].options[3].point_biserial, -1.0 / 3, 1e-6);
  EXPECT_EQ(r.items[1].options[0].count, 1);  // card 3's blank

  EXPECT_EQ(flag_codes(third), "key?;negative_rest;alpha_up;dead_distractor:A;dead_distractor:B;dead_distractor:E");
  EXPECT_EQ(flag_codes(r.items[0]), "dead_distractor:C;dead_distractor:D;dead_distractor:E");
  const std::vector<ItemReview> order = review_order(r);
  ASSERT_EQ(order.size(), 3u);
  // The suspect key first; then by rest r ascending.
  EXPECT_EQ(order[0].item, 3);
  EXPECT_EQ(order[1].item, 1);
  EXPECT_EQ(order[2].item, 2);
}

// Item points as the contest gives them, worked out here on their own.
double points(char code, int weight) { return code == '2' ? 2.0 * weight : code == '1' ? weight : 0.0; }

double pearson(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t c = 0; c < a.size(); ++c) {
    ab += (a[c] - ma) * (b[c] - mb);
    aa += (a[c] - ma) * (a[c] - ma);
    bb += (b[c] - mb) * (b[c] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

// Each card's points on each item, straight from its marks: right twice
// the weight, blank once, wrong nothing.
std::vector<std::vector<double>> item_points(const RankedDeck& deck) {
  std::vector<std::vector<double>> table;
  for (const std::string_view image : deck.cards.images.views()) {
    std::vector<double> row;
    for (int item = 1; item <= deck.item_count(); ++item) {
      const char mark = column_char(image, item + 10);
      const char code = mark == ' ' ? '1' : mark == column_char(deck.key_line, item + 10) ? '2' : '0';
      row.push_back(points(code, item_weight(deck.weights, item + 10)));
    }
    table.push_back(row);
  }
  return table;
}

double variance_sum(const std::vector<double>& values) {
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  double sum = 0.0;
  for (double v : values) sum += (v - mean) * (v - mean);
  return sum;
}

// Alpha over the items whose `counted` is true, by its textbook formula.
double direct_alpha(const std::vector<std::vector<double>>& points, const std::vector<bool>& counted) {
  std::vector<double> totals(points.size(), 0.0);
  double item_variances = 0.0;
  double k = 0.0;
  for (std::size_t i = 0; i < counted.size(); ++i) {
    if (!counted[i]) continue;
    std::vector<double> column;
    for (std::size_t c = 0; c < points.size(); ++c) {
      column.push_back(points[c][i]);
      totals[c] += points[c][i];
    }
    item_variances += variance_sum(column);
    ++k;
  }
  return k / (k - 1.0) * (1.0 - item_variances / variance_sum(totals));
}

TEST(ItemReview, AgreesWithADirectComputationOnGeneratedDecks) {
  // Mixed weights, an informational item, blanks and a planted key.
  for (const SkillDeckShape& shape : {SkillDeckShape{.cards = 60, .items = 9, .weights = "AC BE", .planted_item = 0, .seed = 7},
                                      SkillDeckShape{.cards = 250, .items = 30, .weights = "ABCDEFGHI",
                                                     .planted_item = 4, .seed = 1986}}) {
    const RankedDeck deck = ranked_deck(skill_deck(shape));
    const TestReview review = review_items(deck);
    const std::vector<std::vector<double>> x_of = item_points(deck);
    const std::size_t cards = x_of.size();
    std::vector<bool> weighted;
    for (int item = 1; item <= deck.item_count(); ++item) weighted.push_back(item_weight(deck.weights, item + 10) > 0);
    EXPECT_NEAR(*review.alpha, direct_alpha(x_of, weighted), 1e-9);  // TEST.CSV's alpha
    EXPECT_EQ(review.alpha, reliability(deck.tally, deck.sums).alpha);
    std::vector<double> totals(cards, 0.0);
    for (std::size_t c = 0; c < cards; ++c) {
      for (std::size_t i = 0; i < weighted.size(); ++i) totals[c] += weighted[i] ? x_of[c][i] : 0.0;
    }
    for (std::size_t i = 0; i < review.items.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i + 1));
      const ItemReview& item = review.items[i];
      if (!weighted[i]) {
        EXPECT_FALSE(item.rest_r || item.alpha_if_deleted || item.upper_lower_d || flagged(item));
        continue;
      }
      std::vector<double> x(cards), rest(cards);
      for (std::size_t c = 0; c < cards; ++c) {
        x[c] = x_of[c][i];
        rest[c] = totals[c] - x[c];
      }
      EXPECT_NEAR(*item.rest_r, pearson(x, rest), kFourDecimals);
      // Alpha refitted without the item.
      std::vector<bool> without = weighted;
      without[i] = false;
      EXPECT_NEAR(*item.alpha_if_deleted, direct_alpha(x_of, without), kFourDecimals);
      for (int option = 0; option < kOptions; ++option) {
        std::vector<double> chose(cards);
        for (std::size_t c = 0; c < cards; ++c) {
          chose[c] = option_of(column_char(deck.cards.images[c], static_cast<int>(i) + 11)) == option;
        }
        const std::optional<double> pb = item.options[static_cast<std::size_t>(option)].point_biserial;
        if (!pb) continue;
        EXPECT_NEAR(*pb, pearson(chose, rest), kFourDecimals) << option_name(option);
      }
    }
  }
}

TEST(ItemReview, PlantedWrongKeyIsListedFirstForItsKey) {
  const RankedDeck deck = ranked_deck(skill_deck({.cards = 200, .items = 20, .weights = "C", .planted_item = 7, .seed = 3}));
  const TestReview review = review_items(deck);
  const std::vector<ItemReview> order = review_order(review);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order[0].item, 7);
  // The students answer item 7 by the letter two after its key.
  const int answered = (review.items[6].key_option - 1 + 2) % 5 + 1;
  EXPECT_EQ(order[0].stronger_distractor, answered);
  EXPECT_TRUE(order[0].negative_rest);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i].stronger_distractor, 0) << order[i].item;
}

TEST(ItemReview, CleanItemsFlagNoKey) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const TestReview review =
        review_items(ranked_deck(skill_deck({.cards = 150, .items = 25, .weights = "C", .planted_item = 0, .seed = seed})));
    for (const ItemReview& item : review.items) {
      EXPECT_LT(item.stronger_distractor, 0) << "seed " << seed << " item " << item.item;
      EXPECT_FALSE(item.negative_rest) << "seed " << seed << " item " << item.item;
    }
  }
}

TEST(ItemReview, CardsTiedAtTheCutAreAllInTheGroup) {
  struct Case {
    std::vector<int> totals;
    std::vector<bool> upper, lower;
  };
  const Case cases[] = {
      // Round(0.27 x 10) = 3: the third highest is a 4, shared by three
      // more; the third lowest a 1, shared by two more.
      {{9, 4, 4, 4, 4, 3, 1, 1, 1, 0},
       {true, true, true, true, true, false, false, false, false, false},
       {false, false, false, false, false, false, true, true, true, true}},
      // All equal: both groups hold every card.
      {{5, 5, 5, 5}, {true, true, true, true}, {true, true, true, true}},
      // One card: round(0.27) = 0, no groups.
      {{5}, {false}, {false}},
      // Round(0.27 x 2) = 1.
      {{1, 3}, {false, true}, {true, false}},
  };
  for (const Case& c : cases) {
    // Five items of weight 1 keyed A: a total of t is t / 2 A's and a
    // blank for an odd t, the rest B.
    MarkTally tally("AAAAA", {1, 1, 1, 1, 1});
    for (int total : c.totals) {
      std::string marks = std::string(static_cast<std::size_t>(total / 2), 'A') + (total % 2 ? " " : "");
      tally.add_card(marks + std::string(5 - marks.size(), 'B'), false);
    }
    const GroupCuts cuts = group_cuts(tally);
    for (std::size_t card = 0; card < c.totals.size(); ++card) {
      SCOPED_TRACE("card " + std::to_string(card) + " of " + std::to_string(c.totals.size()));
      EXPECT_EQ(cuts.any && c.totals[card] >= cuts.upper, c.upper[card]);
      EXPECT_EQ(cuts.any && c.totals[card] <= cuts.lower, c.lower[card]);
    }
  }
}

TEST(ItemReview, DeckOfEqualScoresHasEveryCardInBothGroups) {
  // Every card earns 4 points on its own pattern: the groups cannot tell
  // the cards apart, so they hold all of them and show no discrimination.
  const TestReview review = review_items(ranked_deck(
      "555003000 ABC", "666000000 AAA",
      {"001001001 ABD", "001001002 AEC", "001001003 DBC", "001001004 A  ", "001001005  B ", "001001006   C"}));
  EXPECT_EQ(review.upper_size, 6);
  EXPECT_EQ(review.lower_size, 6);
  for (const ItemReview& item : review.items) {
    EXPECT_DOUBLE_EQ(*item.upper_lower_d, 0.0);
    for (const OptionReview& o : item.options) {
      EXPECT_EQ(o.upper, o.count);
      EXPECT_EQ(o.lower, o.count);
      EXPECT_FALSE(o.point_biserial && !item.rest_r);
    }
    // The rest score of an item mirrors its own points exactly.
    if (item.rest_r) {
      EXPECT_NEAR(*item.rest_r, -1.0, 1e-12);
    }
  }
}

TEST(ItemReview, AllOrNoneRightAndWeightZeroItems) {
  // Item 1 everyone right, item 2 nobody right, item 3 informational.
  const TestReview review = review_items(
      ranked_deck("555004000 ABCD", "666000000 AA A", {"001001001 ACAD", "001001002 ADBA", "001001003 AEAD"}));
  EXPECT_EQ(flag_codes(review.items[0]), "dead_distractor:B;dead_distractor:C;dead_distractor:D;dead_distractor:E;"
                                         "all_right");
  EXPECT_FALSE(review.items[0].rest_r);  // its points do not vary
  EXPECT_NE(flag_codes(review.items[1]).find("none_right"), std::string::npos);
  EXPECT_FALSE(flagged(review.items[2]));
  EXPECT_EQ(review.items[2].options[1].count, 2);  // counted all the same
  EXPECT_FALSE(review.items[2].options[1].point_biserial);
}

}  // namespace
}  // namespace tal::talitems
