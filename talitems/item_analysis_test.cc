#include "talitems/item_analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/contest/card_scoring.h"

namespace tal::talitems {
namespace {

// A deck of one-item-at-column-11 cards in ranked order (lowest score
// first), scored against the key; `weight` is the item's weight character
// and `total` the total item weight it is a part of. Each card scores one
// point more than the one before, so deck order and ranked order agree.
RankedDeck one_item_deck(const std::vector<char>& ranked_marks, char key, char weight, int total) {
  RankedDeck deck;
  deck.key_line = std::string("555001000 ") + key;
  deck.last_column = 11;
  deck.weights = build_weights(std::string("666000000 ") + weight, 11, "666000000 ");
  deck.weights.total = total;
  float score = 10.0f;
  std::vector<std::string> results;
  std::vector<float> scores;
  for (char mark : ranked_marks) {
    const std::string card = std::string("001001001 ") + mark;
    deck.cards.images.append(card);
    deck.cards.scores.push_back(score);
    deck.cards.marked.push_back(0);
    results.push_back(score_card(card, deck.key_line, deck.weights, 11, 1.0f).results);
    scores.push_back(score);
    score += 1.0f;
  }
  deck.cards.item_sums = {result_sums(results, scores, 1)};
  WorkerPool pool(1);
  deck.tally = tally_marks(deck.cards, deck.key_line, deck.weights, deck.last_column, pool);
  deck.sums = tally_sums(deck.tally);
  return deck;
}

ItemStatistics first_item(const RankedDeck& deck) { return analyse_items(deck).at(0); }

std::vector<char> marks(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ItemAnalysisAllItems, EveryItemAsCountedStraightFromTheCards) {
  // Random decks of several items, cards cut short and odd counts among
  // them, marks outside A to E, informational items: the tally and the sums
  // taken while scoring give each item what its own pass over the ranked
  // images and the deck's result strings gives.
  std::mt19937 random(5);
  for (int trial = 0; trial < 40; ++trial) {
    const int items = 1 + static_cast<int>(random() % 12);
    std::string key_line = "555000000 ";
    std::string weight_line = "666000000 ";
    for (int i = 0; i < items; ++i) {
      key_line += "ABCDE "[random() % 6];
      weight_line += " ABC"[random() % 4];
    }
    const int last_column = 10 + items;
    const Weights weights = build_weights(weight_line, last_column, "666000000 ");
    std::vector<std::string> cards;
    for (int c = static_cast<int>(random() % 40); c > 0; --c) {
      std::string card = "001001001 ";
      const int length = static_cast<int>(random() % static_cast<unsigned>(items + 2));
      for (int i = 0; i < length; ++i) card += "ABCDE x"[random() % 7];
      cards.push_back(card);
    }
    std::vector<std::string> results;
    std::vector<float> scores;
    for (const std::string& card : cards) {
      const CardScore score = score_card(card, key_line, weights, last_column, score_factor(weights.total));
      results.push_back(score.results);
      scores.push_back(score.score);
    }
    const RankedDeck deck = rank_deck("T.DOC", key_line, last_column, weights, CardImages(cards));
    const std::vector<ItemStatistics> all = analyse_items(deck);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(items));
    for (int item = 1; item <= items; ++item) {
      const ItemStatistics& s = all[static_cast<std::size_t>(item - 1)];
      SCOPED_TRACE("trial " + std::to_string(trial) + " item " + std::to_string(item));
      const MarkDistribution alone = mark_distribution(deck.cards.images.views(), item + 10);
      EXPECT_EQ(s.marks.high, alone.high);
      EXPECT_EQ(s.marks.low, alone.low);
      const ResultSums sums = result_sums(results, scores, item);
      const ResultSums& taken = deck.cards.item_sums[static_cast<std::size_t>(item - 1)];
      EXPECT_EQ(taken.right_sum, sums.right_sum);
      EXPECT_EQ(taken.blank_sum, sums.blank_sum);
      EXPECT_EQ(taken.wrong_sum, sums.wrong_sum);
      EXPECT_EQ(taken.right, sums.right);
      EXPECT_EQ(taken.blank, sums.blank);
      EXPECT_EQ(taken.wrong, sums.wrong);
    }
  }
}

TEST(ItemAnalysisGroups, LowGroupTakesTheMiddleCardOfAnOddDeck) {
  EXPECT_EQ(low_group_size(7), 4);
  EXPECT_EQ(low_group_size(20), 10);
  EXPECT_EQ(low_group_size(1), 1);
  EXPECT_EQ(low_group_size(0), 0);
  // Seven cards, lowest first: slots 1-4 low, 5-7 high.
  const MarkDistribution m = mark_distribution({"0 A", "0 A", "0 A", "0 B", "0 C", "0 C", "0 x"}, 3);
  EXPECT_EQ(m.low[1], 3);
  EXPECT_EQ(m.low[2], 1);
  EXPECT_EQ(m.high[2], 0);
  EXPECT_EQ(m.high[3], 2);
  // Lower case is none of the options; a card too short reads as a blank.
  EXPECT_EQ(m.high[0] + m.high[1] + m.high[4] + m.high[5], 0);
  EXPECT_EQ(mark_distribution({"0"}, 3).low[0], 1);
}

TEST(ItemAnalysisKey, AKeyOtherThanAToESelectsOptionOne) {
  const struct {
    char key;
    int option;
  } cases[] = {{'A', 1}, {'B', 2}, {'C', 3}, {'D', 4}, {'E', 5}, {' ', 1}, {'X', 1}, {'b', 1}, {'F', 1}};
  for (const auto& c : cases) EXPECT_EQ(keyed_option(c.key), c.option) << c.key;
}

TEST(ItemAnalysisChiSquare, WorkedExamples) {
  // H = 9, L = 3 on the keyed option; R = 12, B = 2, W = 6 of 20 cards.
  ChiSquare chi = chi_square(6, 12, 2, 6, 20);
  EXPECT_NEAR(chi.chi_square, 5.2083f, 5e-5);
  EXPECT_NEAR(chi.phi, 0.5103f, 5e-5);
  EXPECT_EQ(chi.sign, 1);
  // D = 4, R = 12, B = 3, W = 5: 9/12 + 9/8.
  chi = chi_square(4, 12, 3, 5, 20);
  EXPECT_FLOAT_EQ(chi.chi_square, 1.875f);
  EXPECT_NEAR(chi.phi, 0.3062f, 5e-5);
  // A negative D signs the statistic.
  chi = chi_square(-4, 12, 3, 5, 20);
  EXPECT_FLOAT_EQ(chi.chi_square, 1.875f);
  EXPECT_EQ(chi.sign, -1);
  // Nobody but the keyed option, or nothing else marked: one term only.
  EXPECT_FLOAT_EQ(chi_square(5, 20, 0, 0, 20).chi_square, 16.0f / 20.0f);
}

TEST(ItemAnalysisChiSquare, DOfZeroOrOneGivesNoChiSquarePhiOrSign) {
  for (int d : {-1, 0, 1}) {
    const ChiSquare chi = chi_square(d, 5, 3, 4, 12);
    EXPECT_EQ(chi.chi_square, 0.0f) << d;
    EXPECT_EQ(chi.phi, 0.0f) << d;
    EXPECT_EQ(chi.sign, 0) << d;
  }
}

TEST(ItemAnalysisSignificance, LevelsAtTheirSinglePrecisionBounds) {
  const struct {
    float x;
    float p;
  } cases[] = {{100.0f, 0.01f}, {5.02f, 0.01f}, {5.0199f, 0.05f}, {3.84f, 0.05f}, {3.8399f, 0.10f},
               {2.71f, 0.10f},  {1.64f, 0.20f}, {1.07f, 0.30f},   {1.0f, 0.50f},   {0.46f, 0.50f},
               {0.046f, 0.50f}, {0.0459f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_EQ(significance_level(c.x), c.p) << c.x;
}

TEST(ItemAnalysisSignificance, CombinedStatisticUsesTheSignedPhi) {
  // Item 5: r = 0.35 with phi of chi square 1.875 on 20 cards.
  const float phi = chi_square(4, 12, 3, 5, 20).phi;
  const float x = combined_statistic(20, 0.35f, phi, 1);
  EXPECT_NEAR(x, 2.153f, 5e-4);
  EXPECT_EQ(significance_level(x), 0.20f);
  // r = 0.5 and phi = 0.3 on 100 cards: 16 with sign +1, 1 with sign -1.
  EXPECT_NEAR(combined_statistic(100, 0.5f, 0.3f, 1), 16.0f, 1e-4);
  EXPECT_EQ(significance_level(combined_statistic(100, 0.5f, 0.3f, 1)), 0.01f);
  EXPECT_NEAR(combined_statistic(100, 0.5f, 0.3f, -1), 1.0f, 1e-4);
  EXPECT_EQ(significance_level(combined_statistic(100, 0.5f, 0.3f, -1)), 0.50f);
  // Sign 0 (|D| of 1): r alone, phi being 0.
  EXPECT_NEAR(combined_statistic(100, 0.5f, 0.0f, 0), 6.25f, 1e-5);
}

TEST(ItemAnalysisPointBiserial, MeansOfRightAgainstTheRestScaledBySpread) {
  // 50 right averaging 80, 30 wrong and 20 blank averaging 50, of 100 cards.
  ResultSums sums;
  sums.right = 50.0f;
  sums.right_sum = 4000.0f;
  sums.wrong = 30.0f;
  sums.wrong_sum = 1500.0f;
  sums.blank = 20.0f;
  sums.blank_sum = 1000.0f;
  EXPECT_FLOAT_EQ(point_biserial(sums, 0.5f, 100, 90000.0f), 0.5f);
  // Undefined correlations are 0: all scores equal, nobody right, pq of 0.
  EXPECT_EQ(point_biserial(sums, 0.5f, 100, 0.0f), 0.0f);
  EXPECT_EQ(point_biserial(sums, 0.0f, 100, 90000.0f), 0.0f);
  EXPECT_EQ(point_biserial(sums, 1.0f, 100, 90000.0f), 0.0f);
  ResultSums nobody_right = sums;
  nobody_right.right = 0.0f;
  nobody_right.right_sum = 0.0f;
  EXPECT_EQ(point_biserial(nobody_right, 0.5f, 100, 90000.0f), 0.0f);
  ResultSums everybody_right;
  everybody_right.right = 100.0f;
  everybody_right.right_sum = 6000.0f;
  EXPECT_EQ(point_biserial(everybody_right, 0.5f, 100, 90000.0f), 0.0f);
}

TEST(ItemAnalysisPointBiserial, ResultSumsFollowTheResultCodesInDeckOrder) {
  const ResultSums s = result_sums({"12", "02", "20", "2"}, {10.0f, 20.0f, 40.0f, 80.0f}, 2);
  EXPECT_EQ(s.right, 2.0f);
  EXPECT_EQ(s.right_sum, 30.0f);
  EXPECT_EQ(s.wrong, 1.0f);
  EXPECT_EQ(s.wrong_sum, 40.0f);
  EXPECT_EQ(s.blank, 0.0f);  // the short result string counts nowhere
  EXPECT_EQ(item_score(s, 4), 50.0f);
}

// Item 5 of the worked example, moved to the first item position: key B,
// weight 2 of 50; the high group marks 0 blank, 1 A, 8 B, 0 C, 1 D, 0 E,
// the low group 3, 1, 4, 1, 0, 1.
RankedDeck worked_item_five() {
  return one_item_deck(marks("   ABBBBCE" "ABBBBBBBBD"), 'B', 'B', 50);
}

TEST(ItemAnalysisItem, WorkedItemFiveDistributionDifficultyAndChiSquare) {
  const RankedDeck deck = worked_item_five();
  ItemStatistics s = first_item(deck);
  EXPECT_EQ(s.keyed, 2);
  EXPECT_EQ(s.weight, 2);
  EXPECT_EQ(s.marks.high, (std::array<int, 6>{0, 1, 8, 0, 1, 0}));
  EXPECT_EQ(s.marks.low, (std::array<int, 6>{3, 1, 4, 1, 0, 1}));
  EXPECT_FLOAT_EQ(s.difficulty.know, 0.85f);
  EXPECT_NEAR(s.difficulty.ease, 0.70588f, 1e-5);
  EXPECT_NEAR(s.difficulty.know_ease, 0.6f, 1e-6);
  EXPECT_FLOAT_EQ(s.chi.chi_square, 1.875f);
  EXPECT_EQ(signed_chi_square(s), 1.875f);
  EXPECT_FLOAT_EQ(s.item_score, 67.5f);  // 12 right and 3 blank of 20

  // The table lines with the example's r of 0.35.
  s.r = 0.35f;
  s.x = combined_statistic(20, s.r, s.chi.phi, s.chi.sign);
  s.p = significance_level(s.x);
  s.item = 5;
  EXPECT_EQ(item_lines(s, 62.0f, 50),
            "\n"
            "  5.      3      2     12*     1      1      1      85    71    60   \n"
            "        0/3    1/1    8/4    0/1    1/0    0/1      62   4.0    68      .20\n");
}

TEST(ItemAnalysisItem, NegativeDFlagsThePColumn) {
  // The low group marks the key more often: D = -4.
  RankedDeck deck = one_item_deck(marks("BBBBBBBBBA" "BBBBBAAAAA"), 'B', 'A', 10);
  const ItemStatistics s = first_item(deck);
  EXPECT_EQ(s.chi.sign, -1);
  EXPECT_LT(signed_chi_square(s), 0.0f);
  const std::string lines = item_lines(s, 50.0f, 10);
  EXPECT_EQ(lines.substr(lines.size() - 6), " -" + lines.substr(lines.size() - 4, 3) + "\n");
}

TEST(ItemAnalysisItem, DOfMinusOneShowsNoFlag) {
  RankedDeck deck = one_item_deck(marks("BBBA" "BBAA"), 'B', 'A', 10);
  const ItemStatistics s = first_item(deck);
  EXPECT_EQ(s.marks.high[2] - s.marks.low[2], -1);
  EXPECT_EQ(s.chi.sign, 0);
  const std::string lines = item_lines(s, 50.0f, 10);
  EXPECT_EQ(lines.substr(lines.size() - 6, 2), "  ");
}

TEST(ItemAnalysisItem, BlankKeyIsAnalysedAsKeyAWithoutCorrelation) {
  RankedDeck deck = one_item_deck(marks("AB A" "AACA"), ' ', 'A', 10);
  const ItemStatistics s = first_item(deck);
  EXPECT_EQ(s.keyed, 1);
  EXPECT_EQ(s.marks.total(1), 5);
  EXPECT_EQ(s.r, 0.0f);  // no card is right
  EXPECT_EQ(item_lines(s, 50.0f, 10).substr(0, 26), "\n  1.      1      5*     1");
}

TEST(ItemAnalysisItem, WeightedItemNobodyMarked) {
  RankedDeck deck = one_item_deck(marks("    "), 'C', 'A', 10);
  const ItemStatistics s = first_item(deck);
  EXPECT_EQ(s.difficulty.know, 0.0f);
  EXPECT_EQ(s.difficulty.ease, 0.0f);
  EXPECT_EQ(s.difficulty.know_ease, 0.0f);
  EXPECT_EQ(s.r, 0.0f);
  EXPECT_EQ(s.p, 0.0f);
  EXPECT_EQ(item_lines(s, 50.0f, 10),
            "\n  1.      4      0      0      0*     0      0       0     0     0   \n"
            "        2/2    0/0    0/0    0/0    0/0    0/0      50  10.0    50      .00\n");
}

TEST(ItemAnalysisItem, WeightZeroGetsTheDistributionOnly) {
  RankedDeck deck = one_item_deck(marks("ABCDE" "EDCBA"), 'E', ' ', 10);
  const ItemStatistics s = first_item(deck);
  EXPECT_EQ(signed_chi_square(s), 0.0f);
  EXPECT_EQ(item_lines(s, 50.0f, 10),
            "\n  1.      0      2      2      2      2      2*\n"
            "        0/0    1/1    1/1    1/1    1/1    1/1  \n");
}

TEST(ItemAnalysisItem, SingleWeightedItemOverflowsTheWeightField) {
  RankedDeck deck = one_item_deck(marks("AB"), 'A', 'C', 3);
  const std::string lines = item_lines(first_item(deck), 50.0f, 3);
  EXPECT_NE(lines.find("  %100.0 "), std::string::npos) << lines;
}

TEST(ItemAnalysisSection, AverageChiSquareOverItemsWithAWeight) {
  EXPECT_EQ(item_analysis_end(7.5f, 6, 1),
            "\nAVERAGE CHI SQUARE FOR THE TEST =  1.50 (3.84 = 5% LEVEL OF SIGNIFICANCE)\n\f\n");
  EXPECT_EQ(item_analysis_end(-3.0f, 3, 0).substr(0, 40), "\nAVERAGE CHI SQUARE FOR THE TEST = -1.00");
  // No item has a weight character: no division.
  EXPECT_EQ(item_analysis_end(0.0f, 4, 4).substr(0, 40), "\nAVERAGE CHI SQUARE FOR THE TEST =  0.00");
  EXPECT_EQ(item_analysis_end(0.0f, 0, 0).substr(0, 40), "\nAVERAGE CHI SQUARE FOR THE TEST =  0.00");
}

}  // namespace
}  // namespace tal::talitems
